/*
 * Writes the order form's header row and answers a few questions about stored orders. The form
 * hands over its columns as name and value pairs: the names become statement text and
 * placeholders, the values are bound. lockOrderAsRead belongs before updateOrder or setOrderStatus
 * in one transaction, since those two do not check the status themselves. No transaction is opened
 * here; that is left to the caller.
 */
#include "orders/order_save_sql.h"

#include "shared/core/errors.h"

namespace {

void bindAll(SqlQuery& q, const HeaderValues& values) {
  for (const auto& [column, value] : values)
    q.bind(column, value);
}

}  // namespace

bool orderCodeExists(const Db& db, const QString& code) {
  SqlQuery q = db.prepare(QStringLiteral("SELECT id FROM pedido_venda_cabecalho WHERE codigo = :codigo"));
  q.bind(QStringLiteral("codigo"), code).exec();
  return q.next();
}

std::pair<qint64, QDateTime> insertOrder(const Db& db, const QString& code, const HeaderValues& values,
                                         const QDate& plannedShipment) {
  // These three columns are set here, so `values` must not name them too: a column listed twice
  // makes the INSERT fail.
  QStringList columns = {QStringLiteral("codigo"), QStringLiteral("data"), QStringLiteral("data_prog_embarque")};
  QStringList placeholders = {QStringLiteral(":codigo"), QStringLiteral("now()"), QStringLiteral(":data_prog_embarque")};
  for (const auto& value : values) {
    columns << value.first;
    placeholders << u':' + value.first;
  }
  SqlQuery insert = db.prepare(QStringLiteral("INSERT INTO pedido_venda_cabecalho (%1) VALUES (%2)")
                                   .arg(columns.join(u','), placeholders.join(u',')));
  insert.bind(QStringLiteral("codigo"), code).bind(QStringLiteral("data_prog_embarque"), plannedShipment.startOfDay());
  bindAll(insert, values);
  insert.exec();

  // By the inserted id: another user's order of the same second may carry the same code.
  SqlQuery stored = db.prepare(QStringLiteral("SELECT id, data FROM pedido_venda_cabecalho WHERE id = :id"));
  stored.bind(QStringLiteral("id"), insert.lastInsertId()).exec();
  if (!stored.next())
    throw DbError(QStringLiteral("O pedido gravado não foi encontrado"));
  return {stored.value(QStringLiteral("id")).toLongLong(), stored.value(QStringLiteral("data")).toDateTime()};
}

void lockOrderAsRead(const Db& db, qint64 orderId, const QString& readStatus) {
  // Without an open transaction the row lock would end with the statement, and the status could
  // change before the update.
  SqlQuery q = db.prepare(QStringLiteral("SELECT status FROM pedido_venda_cabecalho WHERE id = :id FOR UPDATE"));
  q.bind(QStringLiteral("id"), orderId).exec();
  if (!q.next() || q.value(QStringLiteral("status")).toString() != readStatus)
    throw AppError(QStringLiteral("Pedido alterado por outro usuário, atualize a lista !"));
}

void updateOrder(const Db& db, qint64 orderId, const HeaderValues& values) {
  QStringList assignments;
  // The name doubles as placeholder: obs and rs give "obs = :obs,rs = :rs". An empty list leaves
  // SET with nothing after it, which the server rejects, and a column named id would share the
  // placeholder of the WHERE.
  for (const auto& value : values)
    assignments << QStringLiteral("%1 = :%1").arg(value.first);
  SqlQuery q = db.prepare(QStringLiteral("UPDATE pedido_venda_cabecalho SET %1 WHERE id = :id").arg(assignments.join(u',')));
  bindAll(q, values);
  q.bind(QStringLiteral("id"), orderId).exec();
}

void setOrderStatus(const Db& db, qint64 orderId, const QString& status) {
  db.prepare(QStringLiteral("UPDATE pedido_venda_cabecalho SET status = :status WHERE id = :id"))
      .bind(QStringLiteral("status"), status)
      .bind(QStringLiteral("id"), orderId)
      .exec();
}

bool missesMandatoryFields(const Db& db, qint64 orderId) {
  // A stored row counts as filled in whatever its value, since only its existence is tested.
  SqlQuery q = db.prepare(QStringLiteral(
      "SELECT 1 FROM camposadcionais c WHERE c.tabela = 'PEDIDO DE VENDA' AND c.obrigatorio = 'X'"
      " AND NOT EXISTS (SELECT 1 FROM camposadcionais_pedido_rep v"
      "  WHERE v.codigoobjeto = :order AND v.codigoatributo = c.codigo) LIMIT 1"));
  q.bind(QStringLiteral("order"), orderId).exec();
  return q.next();
}

QStringList itemTypes(const Db& db, qint64 orderId) {
  SqlQuery q = db.prepare(QStringLiteral("SELECT tipocfop FROM pedido_venda_itens WHERE codigocabecalho = :order"));
  q.bind(QStringLiteral("order"), orderId).exec();
  // One entry per item, repeats kept and in no set order.
  QStringList types;
  while (q.next())
    types << q.value(QStringLiteral("tipocfop")).toString();
  return types;
}
