/*
 * Holds the two read queries behind the list reports. Optional filters enter the SQL text only
 * when they are set, and each value is bound under the same test, because placeholders and bound
 * names have to match. The sort orders matter to the reports, which start a new group whenever the
 * key changes from one row to the next.
 */
#include "reports/list_reports_sql.h"

#include "shared/core/dates.h"
#include "shared/core/db.h"

#include <QSqlQuery>
#include <QStringList>

std::vector<QSqlRecord> freightRows(const Db& db, const ListReportFilters& filters) {
  const QString representative = filters.representative.trimmed();
  const QString client = filters.client.trimmed();
  // The date range always applies; the others are added when filled. With only a status set, the
  // clause is the range AND o.status = :status.
  QStringList where{QStringLiteral("o.data >= :from AND o.data <= :to")};
  if (!filters.status.isEmpty())
    where << QStringLiteral("o.status = :status");
  if (!representative.isEmpty())
    where << QStringLiteral("o.representacao = :representative");
  if (!client.isEmpty())
    where << QStringLiteral("o.cliente = :client");
  // Orders need a matching client and representative to appear, while the left joins keep those
  // without a carrier or transport type and leave these columns NULL. DISTINCT folds identical
  // rows should a join match more than once. Sorting by shipping date first keeps each date in one
  // run.
  SqlQuery q = db.prepare(
      QStringLiteral("SELECT DISTINCT o.id, o.data, o.status, o.data_prog_embarque, o.ciffob, o.valorfrete,"
                     " o.cliente, c.rs AS rscliente, o.representacao, r.rs AS rsrepresentante,"
                     " o.fornecedor_frete, t.rs AS rstransportadora, o.tipotransporte, tf.descricao AS descricaotransporte"
                     " FROM pedido_venda_cabecalho o"
                     " JOIN cliente c ON c.cnpjcpf = o.cliente"
                     " JOIN fornecedor r ON r.cnpjcpf = o.representacao"
                     " LEFT JOIN fornecedor t ON t.cnpjcpf = o.fornecedor_frete"
                     " LEFT JOIN tipodefrete tf ON tf.id = o.tipotransporte"
                     " WHERE %1 ORDER BY o.data_prog_embarque, o.id")
          .arg(where.join(QStringLiteral(" AND "))));
  q.bind(QStringLiteral("from"), rangeStart(filters.from));
  q.bind(QStringLiteral("to"), rangeEnd(filters.to));
  if (!filters.status.isEmpty())
    q.bind(QStringLiteral("status"), filters.status);
  if (!representative.isEmpty())
    q.bind(QStringLiteral("representative"), representative);
  if (!client.isEmpty())
    q.bind(QStringLiteral("client"), client);
  q.exec();
  return allRows(q);
}

std::vector<QSqlRecord> clientAnalysisRows(const Db& db, const QString& representative, const QDateTime& now) {
  // The null-safe comparison keeps receivables whose status is NULL: <=> gives 0 for them and NOT
  // turns it into true, where a plain <> would give NULL and drop them. A client with no
  // receivables still gets its row, with NULL figures. The representative's code follows the name
  // in the sort so that two with the same name do not mix their clients.
  const QString rep = representative.trimmed();
  // Correlated per link, so receivables are read only for the listed clients. The latest
  // purchase value is that of the receivable giving dataemi (the highest id on a tie).
  SqlQuery q = db.prepare(
      QStringLiteral(
          "SELECT f.cnpjcpf AS cnpjrepresentante, f.rs AS rsrepresentante, c.cnpjcpf AS cnpjcliente,"
          " c.rs AS rsclinete, c.limite,"
          " (SELECT MAX(r.dataemissao) FROM receber r WHERE r.cliente = c.cnpjcpf AND NOT r.status <=> 'C') AS dataemi,"
          " (SELECT r.valor FROM receber r WHERE r.cliente = c.cnpjcpf AND NOT r.status <=> 'C'"
          "  ORDER BY r.dataemissao DESC, r.id DESC LIMIT 1) AS valorultimacompra,"
          " (SELECT SUM(r.valor) FROM receber r WHERE r.cliente = c.cnpjcpf AND r.status = 'A') AS valortotalemaberto,"
          " (SELECT SUM(r.valor) FROM receber r WHERE r.cliente = c.cnpjcpf AND NOT r.status <=> 'C'"
          "  AND r.dataemissao >= :sixMonthsAgo AND r.dataemissao <= :now) AS valorultimos6meses,"
          " (SELECT SUM(r.valor) FROM receber r WHERE r.cliente = c.cnpjcpf AND r.status = 'A'"
          "  AND r.datavencimento < :dueBefore) AS valortotalvencido"
          " FROM ligafornecedorcli l"
          " JOIN fornecedor f ON f.cnpjcpf = l.forne"
          " JOIN cliente c ON c.cnpjcpf = l.cli%1"
          " ORDER BY f.rs, f.cnpjcpf, c.rs, c.cnpjcpf")
          .arg(rep.isEmpty() ? QString() : QStringLiteral(" WHERE l.forne = :representative")));
  // addMonths keeps the day and time where it can and otherwise takes the month's last day: 31
  // August goes back to 28 February, or 29 in a leap year.
  q.bind(QStringLiteral("sixMonthsAgo"), now.addMonths(-6));
  q.bind(QStringLiteral("now"), now);
  // The limit is strict, so a receivable due exactly at this instant is not yet overdue.
  q.bind(QStringLiteral("dueBefore"), now);
  if (!rep.isEmpty())
    q.bind(QStringLiteral("representative"), rep);
  q.exec();
  return allRows(q);
}
