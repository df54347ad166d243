/*
 * Reads and writes the certificate rows in laboratoriolaudo. One part serves the request: it lists
 * an order item's certificates, loads what the request needs from the order and inserts the new
 * row. The other, certificatePrintData, starts from one certificate and follows its columns to the
 * dates, analyses, document, company, signers and invoice that the printed report shows. Rows with
 * status C are left out of both the list and the print.
 */
#include "reports/certificate_sql.h"

#include "shared/core/db.h"
#include "shared/core/numbers.h"

namespace {

// Without a row the record has no fields at all, which isEmpty() detects; a row full of NULLs does
// not count as empty.
QSqlRecord firstRow(SqlQuery& q) { return q.next() ? q.result().record() : QSqlRecord(); }

// An unknown login gives a signer without name or picture, so the certificate can still be
// printed.
CertificateSigner signer(const Db& db, const QVariant& login) {
  SqlQuery q = db.prepare(QStringLiteral("SELECT nome, arqassinatura FROM usuario WHERE login = :login"));
  q.bind(QStringLiteral("login"), login.toString()).exec();
  if (!q.next())
    return {};
  return {q.value(QStringLiteral("nome")).toString(), q.value(QStringLiteral("arqassinatura")).toByteArray()};
}

// The item's quantity and invoice as the certificate prints them: the invoiced quantity of
// the order's authorised invoice, or the authorised quantity while there is none.
void quantityAndInvoice(const Db& db, qint64 orderItem, CertificatePrintData& data) {
  // Set first, so that each early return leaves the invoice text as a bare separator. If the item
  // is missing, the quantity stays empty too.
  data.nota = QStringLiteral(" - ");
  if (orderItem <= 0)
    return;
  SqlQuery item = db.prepare(
      QStringLiteral("SELECT codigocabecalho, codigoitem, qtdautorizada FROM pedido_venda_itens WHERE id = :item"));
  item.bind(QStringLiteral("item"), orderItem).exec();
  if (!item.next())
    return;
  // An invoice counts when it has an nprot and no protcanc. If several qualify, the lowest codigo
  // is taken.
  SqlQuery invoice = db.prepare(
      QStringLiteral("SELECT codigo, nota, serie FROM nfe WHERE pedido = :pedido AND nprot IS NOT NULL AND nprot <> ''"
                     " AND (protcanc IS NULL OR protcanc = '') ORDER BY codigo LIMIT 1"));
  invoice.bind(QStringLiteral("pedido"), item.value(QStringLiteral("codigocabecalho"))).exec();
  if (!invoice.next()) {
    data.qtd = formatMoney(item.value(QStringLiteral("qtdautorizada")).toDouble());
    return;
  }
  SqlQuery invoiced =
      db.prepare(QStringLiteral("SELECT qtd FROM nfeproduto WHERE codigonfe = :nfe AND coditem = :coditem LIMIT 1"));
  invoiced.bind(QStringLiteral("nfe"), invoice.value(QStringLiteral("codigo")))
      .bind(QStringLiteral("coditem"), item.value(QStringLiteral("codigoitem")))
      .exec();
  // An invoice that does not list the item prints a quantity of zero, not the authorised one, and
  // its number is still shown. Nota 1523 with serie 1 becomes "1523 - 1".
  data.qtd = formatMoney(invoiced.next() ? invoiced.value(QStringLiteral("qtd")).toDouble() : 0);
  data.nota = invoice.value(QStringLiteral("nota")).toString() + QStringLiteral(" - ") + invoice.value(QStringLiteral("serie")).toString();
}

}  // namespace

SqlQuery certificateRows(const Db& db, qint64 orderItem) {
  // COALESCE keeps rows whose status is NULL; a plain comparison with 'C' would yield NULL and
  // drop them. The query is returned executed but before its first row, so the caller begins with
  // next().
  SqlQuery q = db.prepare(QStringLiteral(
      "SELECT * FROM laboratoriolaudo WHERE itempedido = :item AND COALESCE(status, '') <> 'C' ORDER BY id"));
  q.bind(QStringLiteral("item"), orderItem).exec();
  return q;
}

std::optional<CertificateRequestItem> certificateRequestItem(const Db& db, qint64 orderItem) {
  // The inner join means that an item whose order header is missing is answered as nothing, just
  // like an unknown item.
  SqlQuery q = db.prepare(
      QStringLiteral("SELECT i.codigocabecalho, i.codigoitem, o.status, o.cliente FROM pedido_venda_itens i"
                     " JOIN pedido_venda_cabecalho o ON i.codigocabecalho = o.id WHERE i.id = :item"));
  q.bind(QStringLiteral("item"), orderItem).exec();
  if (!q.next())
    return std::nullopt;
  // The values follow the struct's field order. The item code stays a QVariant, so it is bound
  // again later without a conversion.
  return CertificateRequestItem{q.value(QStringLiteral("codigocabecalho")).toLongLong(),
                                q.value(QStringLiteral("status")).toString(), q.value(QStringLiteral("cliente")).toString(), q.value(QStringLiteral("codigoitem"))};
}

// Checks neither the order's status nor the permission; checkCertificateRequest does that and
// belongs before this call. Both dates come from the database's clock. The new row has status D,
// so certificateRows lists it at once.
void insertCertificateRequest(const Db& db, const CertificateRequest& r) {
  SqlQuery q = db.prepare(QStringLiteral(
      "INSERT INTO laboratoriolaudo (descricao, data, dataemissao, cd, dataproducao, status, numerolaudo, usuario, lote,"
      " validade, itempedido, lacres, embalagem, cliente, produto, adtivacao)"
      " VALUES ('Solicitação de laudo via pedido', now(), now(), :cd, :dataproducao, 'D', ' ', :usuario, '', 0, :item,"
      " '', '', :cliente, :produto, '')"));
  q.bind(QStringLiteral("cd"), r.code)
      .bind(QStringLiteral("dataproducao"), r.productionDate)
      .bind(QStringLiteral("usuario"), r.login)
      .bind(QStringLiteral("item"), r.orderItem)
      .bind(QStringLiteral("cliente"), r.item.cliente)
      .bind(QStringLiteral("produto"), r.item.codigoitem)
      .exec();
}

CertificatePrintData certificatePrintData(const Db& db, qint64 certificateId) {
  CertificatePrintData data;
  // The left joins keep the certificate when its client or product is not registered; only those
  // names stay blank. The client is matched by cnpjcpf and the product by id, the values stored in
  // the certificate's cliente and produto.
  SqlQuery header = db.prepare(
      QStringLiteral("SELECT l.*, c.rs AS Rs, p.descricao AS produtodescricao FROM laboratoriolaudo l"
                     " LEFT JOIN cliente c ON c.cnpjcpf = l.cliente"
                     " LEFT JOIN fabricamanutprodutoproduzidoeinsumos p ON p.id = l.produto"
                     " WHERE l.id = :laudo AND COALESCE(l.status, '') <> 'C'"));
  header.bind(QStringLiteral("laudo"), certificateId).exec();
  data.header = firstRow(header);
  // An empty header tells the caller that the certificate does not exist or has status C. The
  // queries below take their keys from it, so nothing else is loaded.
  if (data.header.isEmpty())
    return data;

  // Dates keep the order in which their rows are numbered, which need not be chronological, and
  // are printed that way.
  SqlQuery dates = db.prepare(
      QStringLiteral("SELECT datafabri FROM laboratorio_ligadatafabricacao WHERE codigolaudo = :laudo ORDER BY id"));
  dates.bind(QStringLiteral("laudo"), certificateId).exec();
  while (dates.next())
    data.manufacturingDates.push_back(dates.value(QStringLiteral("datafabri")).toDate());

  // A result appears only if its analysis definition exists, because the parameter, limits and
  // method come from there.
  SqlQuery analyses = db.prepare(
      QStringLiteral("SELECT o.id, a.parametros, a.limites, a.metodologia, o.status, o.valor, o.descricao"
                     " FROM laboratorioobjetolaudo o JOIN laboratorioanalises a ON a.codigo = o.codigoitenslaudo"
                     " WHERE o.idlaudo = :laudo ORDER BY o.id"));
  analyses.bind(QStringLiteral("laudo"), certificateId).exec();
  data.analyses = allRows(analyses);

  SqlQuery document = db.prepare(QStringLiteral(
      "SELECT numerodoc, codigodoc, datadoc, revisao FROM laboratorio_tipodoc WHERE id = :doc ORDER BY id LIMIT 1"));
  // When no document matches, the record stays empty and the header box prints its labels without
  // values.
  document.bind(QStringLiteral("doc"), data.header.value(QStringLiteral("numerodocumento"))).exec();
  data.document = firstRow(document);

  // With several companies registered, the one with the lowest id is printed.
  SqlQuery company = db.prepare(QStringLiteral(
      "SELECT Rs, fantasia, cnpjcpf, endereco, bairro, cidade, estado, tel, email, site FROM empresa ORDER BY id LIMIT 1"));
  company.exec();
  data.company = firstRow(company);

  data.responsible = signer(db, data.header.value(QStringLiteral("codresp")));
  // The column usuario holds the login that insertCertificateRequest stored, so this signer is
  // whoever asked for the certificate.
  data.requester = signer(db, data.header.value(QStringLiteral("usuario")));
  // A NULL itempedido converts to 0, which the function treats as having no order item.
  quantityAndInvoice(db, data.header.value(QStringLiteral("itempedido")).toLongLong(), data);
  return data;
}
