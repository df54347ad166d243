/*
 * Checks the commission that recalculateOrderCommission writes into an order's header, using
 * orders and items in the test database. Each test starts from a wrong stored value, so a
 * recalculation that wrote nothing would be noticed.
 */
#include "orders/order_commission.h"
#include "shared/core/db.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

namespace {

QVariant storedCommission(const Db& db, qint64 order) {
  SqlQuery q = db.prepare(QStringLiteral("SELECT valorcomissao FROM pedido_venda_cabecalho WHERE id = :id"));
  q.bind(QStringLiteral("id"), order).exec();
  // The text marks a missing order, which would otherwise pass for the NULL that the second test
  // expects.
  return q.next() ? q.value(QStringLiteral("valorcomissao")) : QVariant(QStringLiteral("no row"));
}

TEST(OrderCommission, WeightsTheAuthorisedNetValueOfSaleItems) {
  const Db& db = testDb();
  const qint64 order = insertOrder(db, {.more = {{QStringLiteral("valorcomissao"), 999.0}}});
  const qint64 other = insertOrder(db, {.more = {{QStringLiteral("valorcomissao"), 7.0}}});
  // The discount comes off the line once, not per piece: 3 x 10.5 - 1.5 = 30, which gives 3. With
  // 5 from the next item, whose NULL discount counts as 0, the total is 8; the bonus would have
  // added 50.
  insertOrderItem(db, {.order = order, .qtdautorizada = 3.0, .valorautorizado = 10.5,
                       .descontoitemautorizado = 1.5, .comissao = 10.0});       // 30 x 10 %
  insertOrderItem(db, {.order = order, .qtdautorizada = 2.0, .valorautorizado = 50.0,
                       .descontoitemautorizado = QVariant(), .comissao = 5.0});  // 100 x 5 %
  insertOrderItem(db, {.order = order, .tipocfop = QStringLiteral("Bonificação"),
                       .qtdautorizada = 5.0, .valorautorizado = 100.0, .comissao = 10.0});
  insertOrderItem(db, {.order = other, .qtdautorizada = 1.0, .valorautorizado = 1000.0, .comissao = 50.0});

  recalculateOrderCommission(db, order);
  EXPECT_DOUBLE_EQ(storedCommission(db, order).toDouble(), 8.0);
  EXPECT_DOUBLE_EQ(storedCommission(db, other).toDouble(), 7.0);  // other orders untouched
}

// Without a sale item the old 12 is replaced by NULL, not by 0 and not left standing.
TEST(OrderCommission, AnOrderWithoutSaleItemsGetsNull) {
  const Db& db = testDb();
  const qint64 order = insertOrder(db, {.more = {{QStringLiteral("valorcomissao"), 12.0}}});
  insertOrderItem(db, {.order = order, .tipocfop = QStringLiteral("Remessa"), .qtdautorizada = 1.0,
                       .valorautorizado = 10.0, .comissao = 10.0});
  recalculateOrderCommission(db, order);
  EXPECT_TRUE(storedCommission(db, order).isNull());
}

}  // namespace
