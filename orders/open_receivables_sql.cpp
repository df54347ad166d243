/*
 * Lists what a client and its registered associates still owe.
 */
#include "orders/open_receivables_sql.h"

#include "shared/domain/client_group_sql.h"

SqlQuery openReceivables(const Db& db, const QString& client) {
  // Both end days count: issued on 1 March and due on 31 March gives 30 + 1 = 31.
  SqlQuery q = db.prepare(QStringLiteral(
      "SELECT r.datavencimento, r.valor, r.nota, r.dataemissao,"
      " ABS(DATEDIFF(r.datavencimento, r.dataemissao)) + 1 AS dias"
      " FROM receber r WHERE r.status = 'A' AND %1 ORDER BY r.datavencimento")
      .arg(inClientGroup(QStringLiteral("r.cliente"), QStringLiteral(":client"), Associates::Registered)));
  q.bind(QStringLiteral("client"), client).exec();
  return q;
}
