/*
 * Reads a client's rows in `receber` for the client analysis, once as single settled instalments
 * and once as totals per month of issue, and writes nothing.
 */
#include "clients/client_history_sql.h"

#include "shared/core/db.h"

std::vector<PaidInstalment> paidInstalments(const Db& db, const QString& client, QDate after) {
  // The strict comparison leaves out a receivable issued on the `after` date itself.
  SqlQuery q = db.prepare(QStringLiteral(
      "SELECT datavencimento, datapagamento FROM receber"
      " WHERE cliente = :client AND status = 'B' AND dataemissao > :after"));
  q.bind(QStringLiteral("client"), client).bind(QStringLiteral("after"), after).exec();
  std::vector<PaidInstalment> rows;
  while (q.next())
    rows.push_back({q.value(QStringLiteral("datavencimento")).toDateTime(),
                    q.value(QStringLiteral("datapagamento")).toDateTime()});
  return rows;
}

std::vector<MonthPurchases> monthlyPurchases(const Db& db, const QString& client, QDate after) {
  // `<=>` gives 0, not NULL, for a null status, so such rows stay in the sum. The zero-padded
  // "yy/mm" text sorts by date within a century: 23/12 comes before 24/01.
  SqlQuery q = db.prepare(QStringLiteral(
      "SELECT DATE_FORMAT(dataemissao, '%y/%m') AS mes, COALESCE(SUM(valor), 0) AS total FROM receber"
      " WHERE cliente = :client AND dataemissao > :after AND NOT (status <=> 'C')"
      " GROUP BY mes ORDER BY mes"));
  q.bind(QStringLiteral("client"), client).bind(QStringLiteral("after"), after).exec();
  std::vector<MonthPurchases> months;
  while (q.next())
    months.push_back({q.value(QStringLiteral("mes")).toString(), q.value(QStringLiteral("total")).toDouble()});
  return months;
}
