/*
 * Fetches one stored invoice from the `nfe` table together with its cancellation and event
 * documents. The select list is built from the column names, the query is run with the number and
 * series bound, and the first row is copied into an InvoiceRow whose documents each carry their
 * size.
 */
#include "reports/invoice_print_sql.h"

#include "reports/nfe_document.h"
#include "shared/core/db.h"

namespace {

const QString kDocuments[] = {QStringLiteral("xml"),   QStringLiteral("xmlCANC"), QStringLiteral("xmlc1"),
                              QStringLiteral("xmlc2"), QStringLiteral("xmlc3"),   QStringLiteral("xmlc4"),
                              QStringLiteral("xmlc5"), QStringLiteral("xmlc6"),   QStringLiteral("xmlc7"),
                              QStringLiteral("xmlc8")};

// A document's size, and its text only when the reader takes it, so that a huge one is
// never brought over. The limit is a constant of the program, not a value of the user.
QString documentColumns(const QString& column) {
  // CASE has no ELSE, so a document over the limit comes back as NULL while its `_bytes` column
  // still tells the real size.
  return QStringLiteral("OCTET_LENGTH(%1) AS %1_bytes, CASE WHEN OCTET_LENGTH(%1) <= %2 THEN %1 END AS %1")
      .arg(column)
      .arg(kMaxDocumentBytes);
}

}  // namespace

std::optional<InvoiceRow> invoiceRow(const Db& db, const QVariant& nota, const QVariant& serie) {
  QStringList columns = {QStringLiteral("chave"), QStringLiteral("nprot"), QStringLiteral("protcanc")};
  for (std::size_t k = 1; k <= InvoiceRow::kEvents; ++k)
    columns << QStringLiteral("cc%1").arg(k);
  for (const QString& document : kDocuments)
    columns << documentColumns(document);
  // When several rows share the number and series, the one with the lowest codigo is taken.
  SqlQuery q = db.prepare(QStringLiteral("SELECT %1 FROM nfe WHERE nota = :nota AND serie = :serie ORDER BY codigo LIMIT 1")
                              .arg(columns.join(QStringLiteral(", "))));
  q.bind(QStringLiteral("nota"), nota).bind(QStringLiteral("serie"), serie).exec();
  if (!q.next())
    return std::nullopt;
  const auto text = [&q](const QString& column) { return q.value(column).toString(); };
  const auto document = [&](const QString& column) {
    // A NULL column gives empty text and 0 bytes, an oversized one empty text with bytes above the
    // limit.
    return StoredDocument{text(column), q.value(column + QStringLiteral("_bytes")).toLongLong()};
  };
  InvoiceRow row;
  row.chave = text(QStringLiteral("chave"));
  row.nprot = text(QStringLiteral("nprot"));
  row.protcanc = text(QStringLiteral("protcanc"));
  row.xml = document(QStringLiteral("xml"));
  row.xmlCanc = document(QStringLiteral("xmlCANC"));
  // The array counts from 0 and the columns from 1: k = 0 reads cc1 and xmlc1.
  for (std::size_t k = 0; k < InvoiceRow::kEvents; ++k) {
    row.eventMarks[k] = text(QStringLiteral("cc%1").arg(k + 1));
    row.eventXml[k] = document(QStringLiteral("xmlc%1").arg(k + 1));
  }
  return row;
}
