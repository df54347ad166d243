/*
 * Reads the commission report's lines with one query and turns each row into a CommissionLine. The
 * filter decides which date column is compared and whether the representative is restricted. The
 * rows come out ordered by representative, invoice number and series, which the report's grouping
 * by neighbouring lines depends on.
 */
#include "reports/commission_report_sql.h"

#include "shared/core/dates.h"
#include "shared/core/db.h"

std::vector<CommissionLine> commissionLines(const Db& db, const CommissionFilter& filter) {
  // A column name cannot be bound as a value, so one of two fixed names is put into the text,
  // where it fills both places of %1.
  const QString dateColumn = filter.byOrderDate ? QStringLiteral("b.data") : QStringLiteral("a.data");
  // Receivables and the invoiced quantity are read per listed line, never over whole
  // tables; texts are cut to the lengths the report's rows hold.
  SqlQuery q = db.prepare(
      QStringLiteral(
          "SELECT LEFT(b.representacao, 20) AS Codigorepresentante,"
          " LEFT((SELECT f.rs FROM fornecedor f WHERE f.cnpjcpf = b.representacao LIMIT 1), 50) AS Nomerepresentante,"
          " LEFT(b.cliente, 20) AS Codigocliente, LEFT(a.fantasiacliente, 50) AS nomecliente,"
          " DATE(a.data) AS datanfe, DATE(b.data) AS datapedido, a.serie, a.nota,"
          " LEFT(c.codigoitem, 20) AS codigoproduto, LEFT(c.descricao, 50) AS nomeproduto,"
          " (SELECT p.qtd FROM nfeproduto p WHERE p.codigonfe = a.codigo AND p.coditem = c.codigoitem"
          "  ORDER BY p.id LIMIT 1) AS qtd,"
          " c.valorautorizado, c.descontoitemautorizado, c.comissao,"
          " (SELECT COALESCE(SUM(r.valor), 0) FROM receber r WHERE r.cliente = a.cliente AND r.serie = a.serie"
          "  AND r.nota = a.nota AND r.status = 'A') AS duplicatas,"
          " (SELECT COALESCE(SUM(r.valorpago), 0) FROM receber r WHERE r.cliente = a.cliente AND r.serie = a.serie"
          "  AND r.nota = a.nota AND r.status = 'B') AS duplicataspagas"
          " FROM nfe a"
          " JOIN pedido_venda_cabecalho b ON b.id = a.pedido"
          " JOIN pedido_venda_itens c ON c.codigocabecalho = b.id"
          " WHERE a.nprot <> '' AND (a.protcanc IS NULL OR a.protcanc = '')"
          " AND %1 > :from AND %1 < :to%2"
          " ORDER BY b.representacao, a.nota, a.serie, a.codigo, c.id")
          .arg(dateColumn, filter.representative ? QStringLiteral(" AND b.representacao = :representative") : QString()));
  // Both end days are left out: after the first day's midnight, before the last day's.
  q.bind(QStringLiteral("from"), rangeStart(filter.from));
  q.bind(QStringLiteral("to"), rangeStart(filter.to));
  // The placeholder is in the text under this same condition, so the two tests must stay alike.
  if (filter.representative)
    q.bind(QStringLiteral("representative"), *filter.representative);
  q.exec();
  std::vector<CommissionLine> lines;
  while (q.next()) {
    // Both helpers hold the query by reference and read the row it stands on; the names must match
    // the aliases or columns of the SELECT.
    const auto text = [&](const char* column) { return q.value(QString::fromLatin1(column)).toString(); };
    const auto number = [&](const char* column) { return q.value(QString::fromLatin1(column)).toDouble(); };
    lines.push_back({text("Codigorepresentante"), text("Nomerepresentante"), text("Codigocliente"), text("nomecliente"),
                     q.value(QStringLiteral("datanfe")).toDate(), q.value(QStringLiteral("datapedido")).toDate(),
                     q.value(QStringLiteral("serie")).toInt(), q.value(QStringLiteral("nota")).toInt(), text("codigoproduto"),
                     text("nomeproduto"), number("qtd"), number("valorautorizado"), number("descontoitemautorizado"),
                     number("comissao"), number("duplicatas"), number("duplicataspagas"),
                     !q.value(QStringLiteral("qtd")).isNull()});
  }
  return lines;
}
