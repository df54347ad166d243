/*
 * Gathers what the order prints show of one order. orderPrintData reads the header, items,
 * additional data and payment forms through rowsOfOrder, which binds the same order id to each
 * query. The representative is looked up last, because its key is the header's `representacao`.
 */
#include "reports/order_print_sql.h"

#include "shared/core/db.h"

#include <QSqlQuery>

namespace {

std::vector<QSqlRecord> rowsOfOrder(const Db& db, const QString& sql, qint64 orderId) {
  SqlQuery q = db.prepare(sql);
  q.bind(QStringLiteral("pedido"), orderId).exec();
  return allRows(q);
}

}  // namespace

OrderPrintData orderPrintData(const Db& db, qint64 orderId) {
  OrderPrintData data;
  // The client's columns that share a name with the order's come under their own names.
  const std::vector<QSqlRecord> header = rowsOfOrder(
      db,
      QStringLiteral("SELECT o.*, c.cnpjcpf, c.rs AS Rs, c.fantasia, c.ie, c.endereco, c.estado, c.cidade, c.bairro,"
                     " c.cep, c.tel, c.email, c.contato, l.descricaopedido"
                     " FROM pedido_venda_cabecalho o JOIN cliente c ON c.cnpjcpf = o.cliente"
                     " LEFT JOIN fabricalocaldeestoque l ON l.Id = o.localdeestoque WHERE o.id = :pedido"),
      orderId);
  // The inner join on `cliente` makes an order whose client row is missing end with an empty
  // header too, while the LEFT JOIN keeps an order without a stock location.
  if (!header.empty())
    data.header = header.front();
  data.items = rowsOfOrder(db, QStringLiteral("SELECT * FROM pedido_venda_itens WHERE codigocabecalho = :pedido ORDER BY id"),
                            orderId);
  data.additionalData = rowsOfOrder(
      db,
      QStringLiteral("SELECT v.codigo, c.atributo, v.valor, v.obsnfe FROM camposadcionais_pedido_rep v"
                     " JOIN camposadcionais c ON v.codigoatributo = c.codigo WHERE v.codigoobjeto = :pedido"
                     " ORDER BY v.codigo"),
      orderId);
  data.paymentForms = rowsOfOrder(
      db, QStringLiteral("SELECT * FROM pedido_venda_formadepagamento WHERE codigocabecalho = :pedido ORDER BY id"),
      orderId);
  SqlQuery representative = db.prepare(QStringLiteral("SELECT cnpjcpf, rs FROM fornecedor WHERE cnpjcpf = :cnpjcpf"));
  representative.bind(QStringLiteral("cnpjcpf"), data.header.value(QStringLiteral("representacao")).toString()).exec();
  const bool known = representative.next();
  // `known` guards both reads, since there is no current row to read after a failed next(). With
  // no matching `fornecedor` row only the fixed parts remain: "Representante: - ".
  data.titulo = QStringLiteral("Representante:") + (known ? representative.value(QStringLiteral("cnpjcpf")).toString() : QString())
                + QStringLiteral(" - ") + (known ? representative.value(QStringLiteral("rs")).toString() : QString());
  return data;
}
