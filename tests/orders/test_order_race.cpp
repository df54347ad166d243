/*
 * Races two users against one order and checks that exactly one of them takes effect. Each round
 * inserts a fresh order and hands a lambda to raceOfTwoUsers; each user writes its outcome into
 * its own array slot, picked by the user number. The stored rows are then read back through
 * testDb() and compared with the slot that reports success.
 */
#include "orders/order_workflow_sql.h"
#include "tests/support/fixtures.h"
#include "tests/support/race.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

namespace {

// Two users acting on the same order at the same moment, round after round: on a cluster
// through two nodes, where a lost race surfaces at commit instead of as a lock wait.
constexpr int kRounds = 30;

// The column name is spliced into the SQL because a bound parameter can only stand for a value, so
// callers pass literal column names.
QVariant orderColumn(qint64 order, const QString& column) {
  SqlQuery q = testDb().prepare(QStringLiteral("SELECT %1 AS v FROM pedido_venda_cabecalho WHERE id = :id").arg(column));
  q.bind(QStringLiteral("id"), order).exec().next();
  return q.value(QStringLiteral("v"));
}

void expectNothingEscaped(const std::array<QString, 2>& escaped) {
  EXPECT_EQ(escaped[0], QString());
  EXPECT_EQ(escaped[1], QString());
}

TEST(OrderRace, AuthorisingAndCancellingTheSameOrderOneWinsAndTheOtherIsToldSo) {
  const QString goal[2] = {QStringLiteral("T"), QStringLiteral("C")};  // authorise, cancel
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    const qint64 order = insertOrder(testDb(), {});
    bool applied[2] = {};
    expectNothingEscaped(raceOfTwoUsers([&](const Db& db, int user) {
      applied[user] = appliedDespiteConflicts([&] { return setOrderStatus(db, order, QStringLiteral("D"), goal[user]); });
    }));
    // This must hold before the next check: with no winner or two, the lookup in goal would still
    // pick a status, but a meaningless one.
    ASSERT_EQ(int(applied[0]) + int(applied[1]), 1);
    EXPECT_EQ(orderColumn(order, QStringLiteral("status")).toString(), goal[applied[0] ? 0 : 1]);
  }
}

TEST(OrderRace, TwoAuthorisationsOfAnOrderPaidInAdvanceLeaveOneReceivable) {
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    const qint64 order = insertOrder(testDb(), {.more = {{QStringLiteral("receberavista"), 0}}});
    // Both users share this text and it carries the order id, so the lookup by descricao finds
    // either user's row and none from another round.
    const QString description = QStringLiteral("adiantamento do pedido %1").arg(order);
    std::optional<qint64> linked[2];
    expectNothingEscaped(raceOfTwoUsers([&](const Db& db, int user) {
      AdvanceReceivable receivable;
      receivable.numerodocumento = QStringLiteral("R%1-%2").arg(round).arg(user);
      receivable.descricao = description;
      receivable.datalancamento = QDate(2024, 3, 18);
      linked[user] = insertLinkedAdvanceReceivable(db, order, QStringLiteral("D"), receivable);
    }));
    ASSERT_EQ(int(linked[0].has_value()) + int(linked[1].has_value()), 1);
    // The assertion above leaves exactly one slot filled, so when the first is empty the second
    // can be dereferenced.
    const qint64 winner = linked[0] ? *linked[0] : *linked[1];
    EXPECT_EQ(orderColumn(order, QStringLiteral("receberavista")).toLongLong(), winner);
    SqlQuery receivables = testDb().prepare(QStringLiteral("SELECT id FROM receber WHERE descricao = :d"));
    receivables.bind(QStringLiteral("d"), description).exec();
    ASSERT_TRUE(receivables.next());
    EXPECT_EQ(receivables.value(QStringLiteral("id")).toLongLong(), winner);
    EXPECT_FALSE(receivables.next()) << "the losing user's receivable stayed";
  }
}

}  // namespace
