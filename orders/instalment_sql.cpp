/*
 * Keeps the payment plan of an order in pedido_venda_formadepagamento, where codigocabecalho ties
 * each row to its order. Each function runs one prepared statement with its values bound by name
 * on the Db it is handed. No transaction is opened here, so a caller that needs several changes to
 * succeed together must arrange that itself.
 */
#include "orders/instalment_sql.h"

bool hasInstalments(const Db& db, qint64 orderId) {
  SqlQuery q = db.prepare(QStringLiteral("SELECT 1 FROM pedido_venda_formadepagamento WHERE codigocabecalho = :order LIMIT 1"));
  q.bind(QStringLiteral("order"), orderId).exec();
  return q.next();
}

void deleteInstalments(const Db& db, qint64 orderId) {
  db.prepare(QStringLiteral("DELETE FROM pedido_venda_formadepagamento WHERE codigocabecalho = :order"))
      .bind(QStringLiteral("order"), orderId)
      .exec();
}

// The query comes back already executed, so the caller only steps through it. There is no ORDER
// BY: the row order is up to the database.
SqlQuery instalmentRows(const Db& db, qint64 orderId) {
  SqlQuery q = db.prepare(QStringLiteral(
      "SELECT id, xbase, dias, data, valor FROM pedido_venda_formadepagamento WHERE codigocabecalho = :order"));
  q.bind(QStringLiteral("order"), orderId).exec();
  return q;
}

int instalmentCount(const Db& db, qint64 orderId) {
  SqlQuery q = db.prepare(QStringLiteral(
      "SELECT COUNT(*) AS n FROM pedido_venda_formadepagamento WHERE codigocabecalho = :order"));
  q.bind(QStringLiteral("order"), orderId).exec();
  // COUNT gives a row even for an empty plan; the 0 covers a query that yields none.
  return q.next() ? q.value(QStringLiteral("n")).toInt() : 0;
}

double instalmentSum(const Db& db, qint64 orderId) {
  // SUM over no rows is null, which COALESCE turns into 0.
  SqlQuery q = db.prepare(QStringLiteral(
      "SELECT COALESCE(SUM(valor), 0) AS total FROM pedido_venda_formadepagamento WHERE codigocabecalho = :order"));
  q.bind(QStringLiteral("order"), orderId).exec();
  return q.next() ? q.value(QStringLiteral("total")).toDouble() : 0.0;
}

// The row id is not bound. The date goes in as midnight at the start of its day.
void insertInstalment(const Db& db, const Instalment& i) {
  db.prepare(QStringLiteral(
                 "INSERT INTO pedido_venda_formadepagamento (codigocabecalho, dias, valor, data, xbase, tipodesc, desconto)"
                 " VALUES (:order, :days, :amount, :date, :base, :discountType, :discount)"))
      .bind(QStringLiteral("order"), i.order)
      .bind(QStringLiteral("days"), i.days)
      .bind(QStringLiteral("amount"), i.amount)
      .bind(QStringLiteral("date"), i.date.startOfDay())
      .bind(QStringLiteral("base"), i.base)
      .bind(QStringLiteral("discountType"), i.discountType)
      .bind(QStringLiteral("discount"), i.discount)
      .exec();
}

// Takes the row's own id, not the order's.
void deleteInstalment(const Db& db, qint64 instalmentId) {
  db.prepare(QStringLiteral("DELETE FROM pedido_venda_formadepagamento WHERE id = :id"))
      .bind(QStringLiteral("id"), instalmentId)
      .exec();
}
