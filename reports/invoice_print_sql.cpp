/*
 * Reads one invoice row by number and series and copies the columns the print needs into plain
 * strings, NULL becoming empty.
 */
#include "reports/invoice_print_sql.h"

#include "shared/core/db.h"

std::optional<InvoiceRow> invoiceRow(const Db& db, const QVariant& nota, const QVariant& serie) {
  // If several rows share number and series, the one with the lowest codigo wins.
  SqlQuery q = db.prepare(QStringLiteral("SELECT * FROM nfe WHERE nota = :nota AND serie = :serie ORDER BY codigo LIMIT 1"));
  q.bind(QStringLiteral("nota"), nota).bind(QStringLiteral("serie"), serie).exec();
  if (!q.next())
    return std::nullopt;
  const auto text = [&q](const QString& column) { return q.value(column).toString(); };
  InvoiceRow row;
  row.chave = text(QStringLiteral("chave"));
  row.nprot = text(QStringLiteral("nprot"));
  row.protcanc = text(QStringLiteral("protcanc"));
  row.xml = text(QStringLiteral("xml"));
  row.xmlCanc = text(QStringLiteral("xmlCANC"));
  for (std::size_t k = 0; k < InvoiceRow::kEvents; ++k) {
    // Slots count from 0 and columns from 1: k = 0 reads cc1 and xmlc1, k = 7 reads cc8 and xmlc8.
    row.eventMarks[k] = text(QStringLiteral("cc%1").arg(k + 1));
    row.eventXml[k] = text(QStringLiteral("xmlc%1").arg(k + 1));
  }
  return row;
}
