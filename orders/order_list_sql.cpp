#include "orders/order_list_sql.h"

#include "orders/order_form_sql.h"
#include "shared/core/dates.h"
#include "shared/domain/client_group_sql.h"
#include "shared/domain/order_figures_sql.h"

namespace {

// An open receivable overdue: of the client itself off the ignored account, or of an
// associated client (either side of the association) on any account.
QString overdue() {
  const QString ofAssociate = QStringLiteral("EXISTS (SELECT 1 FROM %1 JOIN receber r ON r.cliente = %2"
                                             " WHERE %3 AND r.status = 'A' AND r.datavencimento < :overdue)");
  const auto [first, second] = associateSides(QStringLiteral("o.cliente"), Associates::Registered);
  return QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM receber r WHERE r.cliente = o.cliente AND r.status = 'A'"
                        " AND r.datavencimento < :overdue AND r.planodeconta <> :account) OR %1 OR %2"
                        " THEN 'X' ELSE '' END")
      .arg(ofAssociate.arg(first.tables, first.associate, first.condition),
           ofAssociate.arg(second.tables, second.associate, second.condition));
}

// Orders paid in the range: necessary for their latest payment to be in it, and found
// from the payments, so that this view does not compute the figures of every order. The
// list starts from them (STRAIGHT_JOIN): left to itself the server starts from the clients
// and reads every order.
const QString kPaidInRange = QStringLiteral(
    "(SELECT DISTINCT pn.pedido FROM receber pr JOIN nfe pn ON pn.nota = pr.nota AND pn.serie = pr.serie"
    " AND pn.cliente = pr.cliente WHERE pr.status = 'B' AND pr.planodeconta <> :account"
    " AND pr.datapagamento >= :from AND pr.datapagamento <= :to) paid"
    " STRAIGHT_JOIN pedido_venda_cabecalho o ON o.id = paid.pedido");

QString dateColumn(ListDate kind) {
  switch (kind) {
  case ListDate::PlannedShipment: return QStringLiteral("o.data_prog_embarque");
  // Wrapped so that the range keeps the figures an outer join, read per listed order
  // rather than for all orders first; no order without a payment is in the range anyway.
  case ListDate::CommissionDate: return QStringLiteral("COALESCE(rv.pagamento, DATE '0001-01-01')");
  case ListDate::InvoiceIssue: return QStringLiteral("n.dataemissao");
  case ListDate::OrderDate: break;
  }
  return QStringLiteral("o.data");
}

}  // namespace

const QStringList& orderListColumns() {
  static const QStringList columns = {
      QStringLiteral("receberavista"), QStringLiteral("comcertificacao"), QStringLiteral("tipopag"),
      QStringLiteral("id"), QStringLiteral("data"), QStringLiteral("cliente"), QStringLiteral("rs"),
      QStringLiteral("representacao"), QStringLiteral("ciffob"), QStringLiteral("estado"),
      QStringLiteral("status"), QStringLiteral("obs"), QStringLiteral("Autorizafinaceiro"), QStringLiteral("cr"),
      QStringLiteral("fornecedor_frete"), QStringLiteral("data_prog_embarque"), QStringLiteral("tipotransporte"),
      QStringLiteral("valorfrete"), QStringLiteral("semcomissao"), QStringLiteral("localdeestoque"),
      QStringLiteral("autorizafinaceiroemb"), QStringLiteral("valortotalemaberto"),
      QStringLiteral("valortotalbaixado"), QStringLiteral("comissaoapurada"), QStringLiteral("valorcomissao"),
      QStringLiteral("totproduto"), QStringLiteral("nota"), QStringLiteral("serie"),
      QStringLiteral("dataemissao"), QStringLiteral("pagar")};
  return columns;
}

SqlQuery orderListQuery(const Db& db, const OrderListFilter& f) {
  QStringList where;
  if (!f.status.isEmpty())
    where << QStringLiteral("o.status = :status");
  if (!f.representative.isEmpty())
    where << QStringLiteral("o.representacao = :representative");
  if (f.invoiceNumber)
    where << QStringLiteral("n.nota = :invoice");
  QStringList clientParams;
  for (qsizetype i = 0; i < f.clients.size(); ++i)
    clientParams << QStringLiteral(":client%1").arg(i);
  if (!clientParams.isEmpty())
    where << QStringLiteral("o.cliente IN (%1)").arg(clientParams.join(u','));
  if (f.orderNumber)
    where << QStringLiteral("o.id = :orderNumber");
  if (f.withCertificateOnly)
    where << QStringLiteral("o.comcertificacao = 'X'");
  if (!f.movementType.isEmpty())
    where << QStringLiteral("EXISTS (SELECT 1 FROM pedido_venda_itens mi WHERE mi.codigocabecalho = o.id"
                            " AND mi.tipocfop = :movementType)");
  // A plain range on the column, so that its index can serve it.
  where << QStringLiteral("%1 >= :from AND %1 <= :to").arg(dateColumn(f.dateKind));

  switch (f.receivables) {
  case ReceivableFilter::OpenOrPaid:
    where << QStringLiteral("(rv.aberto > 0 OR rv.baixado > 0)");
    break;
  case ReceivableFilter::OpenBalance:
    where << QStringLiteral("rv.aberto > 0");
    break;
  case ReceivableFilter::PaidInFull:
    where << QStringLiteral("(rv.aberto = 0 OR rv.aberto IS NULL) AND rv.baixado > 0");
    break;
  case ReceivableFilter::All:
    break;
  }

  // Only result columns can name the ordering; the sixth, empty choice orders by id.
  const QString ordering = orderListColumns().contains(f.ordering) ? f.ordering : QStringLiteral("id");
  const QString sql =
      QStringLiteral(
          "SELECT o.receberavista, o.comcertificacao, o.tipopag, o.id, o.data, o.cliente, c.rs, o.representacao,"
          " o.ciffob, c.estado, o.status, o.obs, o.Autorizafinaceiro, %1 AS cr, o.fornecedor_frete,"
          " o.data_prog_embarque, o.tipotransporte, o.valorfrete, o.semcomissao, o.localdeestoque,"
          " o.autorizafinaceiroemb, rv.aberto AS valortotalemaberto, rv.baixado AS valortotalbaixado,"
          " rv.pagamento AS comissaoapurada,"
          " it.comissao / it.total * (COALESCE(rv.aberto, 0) + COALESCE(rv.baixado, 0)) AS valorcomissao,"
          " it.total AS totproduto, n.nota, n.serie, n.dataemissao,"
          " (SELECT NULLIF(COUNT(*), 0) FROM pedido_venda_pag_comissao pc WHERE pc.codigopedido = o.id) AS pagar"
          " FROM %2"
          " JOIN cliente c ON c.cnpjcpf = o.cliente"
          " %3 %4 %5"
          " WHERE %6 ORDER BY %7")
          .arg(overdue(),
               f.dateKind == ListDate::CommissionDate ? kPaidInRange : QStringLiteral("pedido_venda_cabecalho o"),
               authorisedInvoiceJoin(), receivableFiguresJoin(), itemFiguresJoin(),
               where.join(QStringLiteral(" AND ")), ordering);
  SqlQuery q = db.prepare(sql);
  q.bind(QStringLiteral("account"), f.ignoredAccount);
  q.bind(QStringLiteral("overdue"), f.overdueBefore);
  q.bind(QStringLiteral("from"), rangeStart(f.from));
  q.bind(QStringLiteral("to"), rangeEnd(f.to));
  if (!f.status.isEmpty())
    q.bind(QStringLiteral("status"), f.status);
  if (!f.representative.isEmpty())
    q.bind(QStringLiteral("representative"), f.representative);
  if (f.invoiceNumber)
    q.bind(QStringLiteral("invoice"), *f.invoiceNumber);
  for (qsizetype i = 0; i < f.clients.size(); ++i)
    q.bind(clientParams.at(i), f.clients.at(i));
  if (f.orderNumber)
    q.bind(QStringLiteral("orderNumber"), *f.orderNumber);
  if (!f.movementType.isEmpty())
    q.bind(QStringLiteral("movementType"), f.movementType);
  return q;
}

void cancelStaleOrders(const Db& db, const QDate& limit) {
  db.prepare(QStringLiteral("UPDATE pedido_venda_cabecalho SET status = 'C'"
                            " WHERE data_prog_embarque < :dt AND status IN ('A', 'D')"))
      .bind(QStringLiteral("dt"), limit.startOfDay())
      .exec();
}

QStringList clientGroup(const Db& db, const QString& client) {
  const auto [first, second] = associateSides(QStringLiteral(":client"), Associates::Registered);
  SqlQuery q = db.prepare(first.keys() + QStringLiteral(" UNION ") + second.keys());
  q.bind(QStringLiteral("client"), client).exec();
  QStringList group = {client};
  while (q.next()) {
    const QString associated = q.value(QStringLiteral("associado")).toString();
    if (!group.contains(associated))
      group << associated;
  }
  return group;
}

QString clientName(const Db& db, const QString& cnpjcpf, const std::optional<QString>& representative) {
  const auto client = clientRecord(db, cnpjcpf, representative);
  return client ? client->value(QStringLiteral("rs")).toString() : QString();
}
