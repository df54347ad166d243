/*
 * Runs the sums behind a client's credit figures. Most functions assemble a statement around
 * :client and pass it to clientAmount, which binds the client and reads one column of the first
 * row through firstValue. COALESCE turns a sum over no rows into 0.
 */
#include "shared/domain/credit_sql.h"

#include "shared/domain/client_group_sql.h"

namespace {

// Receivables `r` whose client belongs to the group of :client.
QString receivableOfGroup() {
  return inClientGroup(QStringLiteral("r.cliente"), QStringLiteral(":client"), Associates::Any);
}

// The value of the "Venda" items `i` of the orders `p` of :client.
const QString kSaleItemsOfClientOrders = QStringLiteral(
    "SELECT COALESCE(SUM(i.qtd * i.valorsolicitado), 0) AS valor"
    " FROM pedido_venda_cabecalho p JOIN pedido_venda_itens i ON i.codigocabecalho = p.id"
    " WHERE p.cliente = :client AND i.tipocfop = 'Venda' AND ");

QVariant firstValue(SqlQuery& q, const QString& column) {
  q.exec();
  return q.next() ? q.value(column) : QVariant();
}

double clientAmount(const Db& db, const QString& sql, const QString& client, const QString& column) {
  SqlQuery q = db.prepare(sql);
  q.bind(QStringLiteral("client"), client);
  return firstValue(q, column).toDouble();
}

}  // namespace

double groupLimit(const Db& db, const QString& client) {
  // UNION ALL keeps equal limits apart: a client and an associate with 1000 each give 2000, where
  // UNION would give 1000. IF picks the column opposite the client, whichever side it stands on.
  return clientAmount(db, QStringLiteral(
      "SELECT COALESCE(SUM(g.limite), 0) AS limite FROM ("
      " SELECT limite FROM cliente WHERE cnpjcpf = :client"
      " UNION ALL"
      " SELECT c.limite FROM cliente_associacao a"
      "  JOIN cliente c ON c.cnpjcpf = IF(a.associado1 = :client, a.associado2, a.associado1)"
      "  WHERE a.associado1 = :client OR a.associado2 = :client) g"),
      client, QStringLiteral("limite"));
}

double groupOpenInstalments(const Db& db, const QString& client) {
  // The group condition comes in its own brackets, so its ORs cannot get round the status test in
  // front of it.
  return clientAmount(db, QStringLiteral("SELECT COALESCE(SUM(r.valor), 0) AS valor FROM receber r"
                                         " WHERE r.status = 'A' AND ") + receivableOfGroup(),
                      client, QStringLiteral("valor"));
}

double authorisedOrdersValue(const Db& db, const QString& client) {
  // The shared text ends in "AND ", so a condition on the order must always follow it.
  return clientAmount(db, kSaleItemsOfClientOrders + QStringLiteral("p.status IN ('A', 'E', 'T', 'L')"), client,
                      QStringLiteral("valor"));
}

double invoicedOrdersValue(const Db& db, const QString& client) {
  // An order drops out once an invoice of it for this client has a receivable with the same number
  // and series. Its value then belongs to the receivables, and counting it here as well would
  // charge the credit twice.
  return clientAmount(db, kSaleItemsOfClientOrders + QStringLiteral(
      "p.status = 'N' AND NOT EXISTS ("
      " SELECT 1 FROM nfe n JOIN receber r ON r.nota = n.nota AND r.serie = n.serie"
      " WHERE n.pedido = p.id AND n.cliente = :client)"),
      client, QStringLiteral("valor"));
}

QVariant groupFirstIssue(const Db& db, const QString& client) {
  // There is no status test, so receivables that are no longer open count too. The value stays a
  // QVariant to let the caller tell a missing date from a real one.
  SqlQuery q = db.prepare(QStringLiteral("SELECT MIN(r.dataemissao) AS desde FROM receber r WHERE ") +
                          receivableOfGroup());
  q.bind(QStringLiteral("client"), client);
  return firstValue(q, QStringLiteral("desde"));
}

double saleItemsValue(const Db& db, qint64 orderId) {
  // Items of 3 at 10.00 and 2 at 5.50 give 41.00; items with another tipocfop add nothing.
  SqlQuery q = db.prepare(QStringLiteral(
      "SELECT COALESCE(SUM(qtd * valorsolicitado), 0) AS valor FROM pedido_venda_itens"
      " WHERE codigocabecalho = :order AND tipocfop = 'Venda'"));
  q.bind(QStringLiteral("order"), orderId);
  return firstValue(q, QStringLiteral("valor")).toDouble();
}
