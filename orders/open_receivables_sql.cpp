#include "orders/open_receivables_sql.h"

SqlQuery openReceivables(const Db& db, const QString& client) {
  SqlQuery q = db.prepare(QStringLiteral(
      "SELECT r.datavencimento, r.valor, r.nota, r.dataemissao,"
      " ABS(DATEDIFF(r.datavencimento, r.dataemissao)) + 1 AS dias"
      " FROM receber r WHERE r.status = 'A' AND (r.cliente = :client"
      "  OR r.cliente IN (SELECT a.associado2 FROM cliente_associacao a JOIN cliente c ON c.cnpjcpf = a.associado2"
      "   WHERE a.associado1 = :client)"
      "  OR r.cliente IN (SELECT a.associado1 FROM cliente_associacao a JOIN cliente c ON c.cnpjcpf = a.associado1"
      "   WHERE a.associado2 = :client))"
      " ORDER BY r.datavencimento"));
  q.bind(QStringLiteral("client"), client).exec();
  return q;
}
