#include "commission/commission_sql.h"
#include "shared/core/errors.h"
#include "shared/core/transaction.h"
#include "tests/support/fixtures.h"
#include "tests/support/race.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

namespace {

// Two users generating commission for the same order at the same moment: on a cluster
// through two nodes, so the guard must hold across nodes, not only on one server's locks.
enum class Outcome { Generated, Refused, Conflict };

Outcome generate(const Db& db, qint64 order, const QString& key) {
  try {
    Transaction transaction(db);
    if (commissionGenerated(db, {order}))
      return Outcome::Refused;
    linkCommissionPayable(db, key, order, QDateTime(QDate(2024, 3, 18), QTime(9, 0)));
    transaction.commit();
    return Outcome::Generated;
  } catch (const DbConflict&) {
    return Outcome::Conflict;  // ends in "Existem pedidos com pagamento gerados"
  }
}

TEST(CommissionRace, OfTwoBatchesForTheSameOrderExactlyOneIsWrittenRoundAfterRound) {
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    const qint64 order = insertOrder(testDb(), {.status = QStringLiteral("T")});
    Outcome outcomes[2];
    const auto escaped = raceOfTwoUsers(
        [&](const Db& db, int user) { outcomes[user] = generate(db, order, QStringLiteral("BATCH%1").arg(user)); });
    ASSERT_EQ(escaped[0], QString());
    ASSERT_EQ(escaped[1], QString());
    EXPECT_EQ(int(outcomes[0] == Outcome::Generated) + int(outcomes[1] == Outcome::Generated), 1);
    SqlQuery links = testDb().prepare(QStringLiteral("SELECT COUNT(*) AS n FROM pedido_venda_pag_comissao WHERE codigopedido = :o"));
    links.bind(QStringLiteral("o"), order).exec().next();
    ASSERT_EQ(links.value(QStringLiteral("n")).toInt(), 1);
  }
}

}  // namespace
