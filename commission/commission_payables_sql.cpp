/*
 * Reads an order's payables through its link rows and returns the query already executed. A
 * payable linked to several orders appears with its whole value.
 */
#include "commission/commission_payables_sql.h"

#include "shared/core/db.h"

SqlQuery commissionPayables(const Db& db, qint64 orderId) {
  SqlQuery q = db.prepare(QStringLiteral(
      "SELECT pc.codigopedido, p.status, p.valor, p.valorpago, p.datavencimento, p.datapagamento"
      " FROM pedido_venda_pag_comissao pc JOIN pagar p ON p.numerodocumento = pc.codigopagar"
      " WHERE pc.codigopedido = :pedido ORDER BY p.datavencimento, p.numerodocumento"));
  q.bind(QStringLiteral("pedido"), orderId).exec();
  return q;
}
