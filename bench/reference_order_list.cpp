/*
 * Builds the order list as one large SQL statement, the yardstick against which the benchmark
 * checks and times the list's own query. Conditions are collected from the filter as text, and the
 * fixed joins and per-order sums are inserted into a template. Values are then bound by name under
 * the same tests that added their conditions, so the two halves have to change together. The query
 * is returned prepared but not executed. The table aliases o, ra, rb, n and it tie the pieces
 * together, as conditions and date columns refer to joins written in the template.
 */
#include "bench/reference_order_list.h"

#include "orders/order_list_sql.h"

namespace {

// Open receivables overdue, joined row by row: the client's own off the ignored account,
// and those of an existing associated client (either side) on any account. One left join
// per branch, since a single join on their disjunction can use no index; the rows they
// multiply are removed by DISTINCT.
const QString kOverdue = QStringLiteral(
    " LEFT JOIN receber od ON od.cliente = o.cliente AND od.status = 'A' AND od.datavencimento < :overdue"
    "  AND od.planodeconta <> :account"
    " LEFT JOIN (cliente_associacao a1 JOIN cliente ac1 ON ac1.cnpjcpf = a1.associado2"
    "  JOIN receber od1 ON od1.cliente = a1.associado2 AND od1.status = 'A' AND od1.datavencimento < :overdue)"
    "  ON a1.associado1 = o.cliente"
    " LEFT JOIN (cliente_associacao a2 JOIN cliente ac2 ON ac2.cnpjcpf = a2.associado1"
    "  JOIN receber od2 ON od2.cliente = a2.associado1 AND od2.status = 'A' AND od2.datavencimento < :overdue)"
    "  ON a2.associado2 = o.cliente");

// Per order of the invoices: the receivables that share number, series and client with one
// of its invoices, each receivable once however many of its invoice rows match.
QString receivablesPerOrder(const QString& figures, const QString& status) {
  // DISTINCT reduces an invoice's rows to one before the join: with three nfe rows for one invoice
  // and a receivable of 100, the sum is 100 and not 300. The figures and status are inserted as
  // SQL text and come from constants in this file, while :account is left for the final statement
  // to bind.
  return QStringLiteral(
             "SELECT p.pedido, %1 FROM (SELECT DISTINCT pedido, nota, serie, cliente FROM nfe) p"
             " JOIN receber r ON r.nota = p.nota AND r.serie = p.serie AND r.cliente = p.cliente"
             " WHERE r.planodeconta <> :account AND r.status = '%2' GROUP BY p.pedido")
      .arg(figures, status);
}

// A missing quantity, price or discount counts as zero, as the order form reads it.
const QString kItemNet = QStringLiteral(
    "(COALESCE(qtdautorizada, 0) * COALESCE(valorautorizado, 0) - COALESCE(descontoitemautorizado, 0))");

// The aliases must match the joins of the main statement. For commission date and invoice issue
// the column comes from a left join, so an order without a payment or invoice has NULL there and
// falls outside any date range.
QString dateColumn(ListDate kind) {
  switch (kind) {
  case ListDate::PlannedShipment: return QStringLiteral("o.data_prog_embarque");
  case ListDate::CommissionDate: return QStringLiteral("rb.pagamento");
  case ListDate::InvoiceIssue: return QStringLiteral("n.dataemissao");
  case ListDate::OrderDate: break;
  }
  return QStringLiteral("o.data");
}

}  // namespace

SqlQuery referenceOrderListQuery(const Db& db, const OrderListFilter& f) {
  QStringList where;
  // An empty text, an unset number or an empty client list means no restriction, so neither a
  // condition nor a binding is added for it.
  if (!f.status.isEmpty())
    where << QStringLiteral("o.status = :status");
  if (!f.representative.isEmpty())
    where << QStringLiteral("o.representacao = :representative");
  if (f.invoiceNumber)
    where << QStringLiteral("n.nota = :invoice");
  // One placeholder per client: two clients give "IN (:client0,:client1)". An empty list adds
  // nothing, since IN () is not valid SQL.
  QStringList clientParams;
  for (qsizetype i = 0; i < f.clients.size(); ++i)
    clientParams << QStringLiteral(":client%1").arg(i);
  if (!clientParams.isEmpty())
    where << QStringLiteral("o.cliente IN (%1)").arg(clientParams.join(u','));
  if (f.orderNumber)
    where << QStringLiteral("o.id = :orderNumber");
  if (f.withCertificateOnly)
    where << QStringLiteral("o.comcertificacao = 'X'");
  // An order without matching receivables has NULL in ra or rb, and NULL > 0 does not hold, so the
  // first two cases leave it out. PaidInFull has to accept a NULL open amount explicitly, because
  // a fully paid order has no open receivables to sum.
  switch (f.receivables) {
  case ReceivableFilter::OpenOrPaid: where << QStringLiteral("(ra.valor > 0 OR rb.valorpago > 0)"); break;
  case ReceivableFilter::OpenBalance: where << QStringLiteral("ra.valor > 0"); break;
  case ReceivableFilter::PaidInFull:
    where << QStringLiteral("(ra.valor = 0 OR ra.valor IS NULL) AND rb.valorpago > 0");
    break;
  case ReceivableFilter::All: break;
  }
  // Dates without time, both bounds included.
  where << QStringLiteral("%1 BETWEEN :di AND :df").arg(dateColumn(f.dateKind));
  // EXISTS tests the items without joining them, so an order with several matching items does not
  // gain rows.
  if (!f.movementType.isEmpty())
    where << QStringLiteral("EXISTS (SELECT 1 FROM pedido_venda_itens mi WHERE mi.codigocabecalho = o.id"
                            " AND mi.tipocfop = :movementType)");

  // A column name cannot be bound as a parameter and goes into the text itself. Only names from
  // orderListColumns are let through; anything else orders by id.
  const QString ordering = orderListColumns().contains(f.ordering) ? f.ordering : QStringLiteral("id");
  // The commission is the items' average rate applied to open plus paid receivables. With items of
  // 1000 carrying 50 commission, 300 open and 200 paid, it is 50 / 1000 * 500 = 25. An order
  // without items gets NULL. The six arguments are replaced in one pass, and %4, the net item
  // value, is used twice.
  const QString sql =
      QStringLiteral(
          "SELECT DISTINCT o.receberavista AS receberavista, o.comcertificacao AS comcertificacao,"
          " o.tipopag AS tipopag, o.id AS id, o.data AS data, o.cliente AS cliente, c.rs AS rs,"
          " o.representacao AS representacao, o.ciffob AS ciffob, c.estado AS estado, o.status AS status,"
          " o.obs AS obs, o.Autorizafinaceiro AS Autorizafinaceiro,"
          " CASE WHEN od.id IS NOT NULL OR od1.id IS NOT NULL OR od2.id IS NOT NULL THEN 'X' ELSE '' END AS cr,"
          " o.fornecedor_frete AS fornecedor_frete, o.data_prog_embarque AS data_prog_embarque,"
          " o.tipotransporte AS tipotransporte, o.valorfrete AS valorfrete, o.semcomissao AS semcomissao,"
          " o.localdeestoque AS localdeestoque, o.autorizafinaceiroemb AS autorizafinaceiroemb,"
          " ra.valor AS valortotalemaberto, rb.valorpago AS valortotalbaixado, rb.pagamento AS comissaoapurada,"
          " it.comissao / it.total * (COALESCE(ra.valor, 0) + COALESCE(rb.valorpago, 0)) AS valorcomissao,"
          " it.total AS totproduto, n.nota AS nota, n.serie AS serie, n.dataemissao AS dataemissao,"
          " pc.pagar AS pagar"
          " FROM pedido_venda_cabecalho o"
          " %1"
          " LEFT JOIN (%2) ra ON ra.pedido = o.id"
          " LEFT JOIN (%3) rb ON rb.pedido = o.id"
          " LEFT JOIN nfe n ON n.pedido = o.id AND n.nprot <> '' AND (n.protcanc IS NULL OR n.protcanc = '')"
          " LEFT JOIN (SELECT codigocabecalho, SUM(%4) AS total, SUM(%4 * COALESCE(comissao, 0) / 100) AS comissao"
          "  FROM pedido_venda_itens GROUP BY codigocabecalho) it ON it.codigocabecalho = o.id"
          " LEFT JOIN (SELECT codigopedido, COUNT(*) AS pagar FROM pedido_venda_pag_comissao"
          "  GROUP BY codigopedido) pc ON pc.codigopedido = o.id"
          " JOIN cliente c ON c.cnpjcpf = o.cliente"
          " WHERE %5 ORDER BY %6")
          .arg(kOverdue, receivablesPerOrder(QStringLiteral("SUM(r.valor) AS valor"), QStringLiteral("A")),
               receivablesPerOrder(QStringLiteral("SUM(r.valorpago) AS valorpago, MAX(r.datapagamento) AS pagamento"),
                                   QStringLiteral("B")),
               kItemNet, where.join(QStringLiteral(" AND ")), ordering);

  SqlQuery q = db.prepare(sql);
  // These four are bound unconditionally because their placeholders are in the statement whatever
  // the filter holds. The account and overdue limit occur several times in the text but are bound
  // once by name.
  q.bind(QStringLiteral("account"), f.ignoredAccount);
  q.bind(QStringLiteral("overdue"), f.overdueBefore);
  q.bind(QStringLiteral("di"), f.from);
  q.bind(QStringLiteral("df"), f.to);
  if (!f.status.isEmpty())
    q.bind(QStringLiteral("status"), f.status);
  if (!f.representative.isEmpty())
    q.bind(QStringLiteral("representative"), f.representative);
  if (f.invoiceNumber)
    q.bind(QStringLiteral("invoice"), *f.invoiceNumber);
  // Uses the same index as the loop that made the placeholders, so each client meets its own
  // parameter.
  for (qsizetype i = 0; i < f.clients.size(); ++i)
    q.bind(clientParams.at(i), f.clients.at(i));
  if (f.orderNumber)
    q.bind(QStringLiteral("orderNumber"), *f.orderNumber);
  if (!f.movementType.isEmpty())
    q.bind(QStringLiteral("movementType"), f.movementType);
  return q;
}
