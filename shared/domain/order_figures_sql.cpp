#include "shared/domain/order_figures_sql.h"

namespace {

// %1 is the alias of the invoice row. A NULL `nprot` fails the first comparison, so such a row
// does not count as authorised.
const QString kAuthorised = QStringLiteral("%1.nprot <> '' AND (%1.protcanc IS NULL OR %1.protcanc = '')");

// "column IN (orders)", or nothing.
QString limitedTo(const QString& column, const QString& orders) {
  // "rn.pedido" with ":a, :b" becomes "rn.pedido IN (:a, :b)"; an empty list has to drop the
  // condition, because IN () is not valid SQL.
  return orders.isEmpty() ? QString() : QStringLiteral("%1 IN (%2)").arg(column, orders);
}

}  // namespace

// The invoices' issue moments are compared as numbers, which no index serves: the server looks
// the repeats up among the order's invoices then, not among every invoice of the same moment.
QString authorisedInvoiceJoin() {
  return QStringLiteral("LEFT JOIN nfe n ON n.pedido = o.id AND %1"
                        " AND NOT EXISTS (SELECT 1 FROM nfe d WHERE d.pedido = o.id AND d.codigo < n.codigo"
                        "  AND d.nota <=> n.nota AND d.serie <=> n.serie AND d.dataemissao + 0 <=> n.dataemissao + 0 AND %2)")
      .arg(kAuthorised.arg(QStringLiteral("n")), kAuthorised.arg(QStringLiteral("d")));
}

QString authorisedInvoiceRowsJoin() {
  return QStringLiteral("LEFT JOIN nfe n ON n.pedido = o.id AND %1").arg(kAuthorised.arg(QStringLiteral("n")));
}

QString authorisedInvoices(const QString& limit) {
  // `limit` stands directly after WHERE, so unlike in the two figure queries it must not be empty.
  return QStringLiteral("SELECT n.pedido, n.nota, n.serie, n.dataemissao FROM nfe n WHERE %1 AND %2")
      .arg(limit, kAuthorised.arg(QStringLiteral("n")));
}

// Grouped by order, so the server computes it per listed order.
QString receivableFigures(const QString& limit) {
  // The NOT EXISTS keeps the invoice row with the lowest `codigo`; without it a receivable of 100
  // whose invoice is stored twice would add up to 200. A sum with no row of its status is NULL,
  // not 0.
  return QStringLiteral(
             "SELECT rn.pedido,"
             "  SUM(CASE WHEN r.status = 'A' THEN r.valor END) AS aberto,"
             "  SUM(CASE WHEN r.status = 'B' THEN r.valorpago END) AS baixado,"
             "  MAX(CASE WHEN r.status = 'B' THEN r.datapagamento END) AS pagamento"
             "  FROM nfe rn JOIN receber r ON r.nota = rn.nota AND r.serie = rn.serie AND r.cliente = rn.cliente"
             "  WHERE r.planodeconta <> :account AND r.status IN ('A', 'B')%1"
             "   AND NOT EXISTS (SELECT 1 FROM nfe d WHERE d.pedido = rn.pedido AND d.nota = rn.nota"
             "    AND d.serie = rn.serie AND d.cliente = rn.cliente AND d.codigo < rn.codigo)"
             "  GROUP BY rn.pedido")
      .arg(limit.isEmpty() ? QString() : QStringLiteral(" AND ") + limit);
}

// Exact decimal sums either way; dividing once per order instead of once per item halves
// the arithmetic the server does for a long list.
QString itemFigures(const QString& limit) {
  // Quantity 10 at 5.00 less a discount of 2.00 gives 48.00 net; a `comissao` of 3 then gives 48 *
  // 3 / 100 = 1.44.
  const QString net = QStringLiteral("(COALESCE(i.qtdautorizada * i.valorautorizado, 0) - COALESCE(i.descontoitemautorizado, 0))");
  return QStringLiteral("SELECT i.codigocabecalho, SUM(%1) AS total,"
                        "  SUM(%1 * COALESCE(i.comissao, 0)) / 100 AS comissao"
                        "  FROM pedido_venda_itens i%2"
                        "  GROUP BY i.codigocabecalho")
      .arg(net, limit.isEmpty() ? QString() : QStringLiteral(" WHERE ") + limit);
}

QString receivableFiguresJoin(const QString& orders) {
  // The LEFT JOIN keeps orders without receivables, with NULL figures.
  return QStringLiteral("LEFT JOIN (%1) rv ON rv.pedido = o.id")
      .arg(receivableFigures(limitedTo(QStringLiteral("rn.pedido"), orders)));
}

QString itemFiguresJoin(const QString& orders) {
  return QStringLiteral("LEFT JOIN (%1) it ON it.codigocabecalho = o.id")
      .arg(itemFigures(limitedTo(QStringLiteral("i.codigocabecalho"), orders)));
}
