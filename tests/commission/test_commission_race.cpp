#include "commission/commission_sql.h"
#include "shared/core/errors.h"
#include "shared/core/transaction.h"
#include "tests/support/fixtures.h"
#include "tests/support/services.h"
#include "tests/support/test_database.h"

#include <QSqlDatabase>
#include <gtest/gtest.h>
#include <latch>
#include <thread>

namespace {

// Two users generating commission for the same order at the same moment, each on a
// connection of his own: on a cluster the fixtures' node and the module's, so the guard
// must hold across nodes, not only on one server's locks.
enum class Outcome { Generated, Refused, Conflict, RawError };

Outcome generate(const QString& connection, qint64 order, const QString& key, std::latch& start, QString& error) {
  const Db db(connection);
  start.arrive_and_wait();
  try {
    Transaction transaction(db);
    if (commissionGenerated(db, {order}))
      return Outcome::Refused;
    linkCommissionPayable(db, key, order, QDateTime(QDate(2024, 3, 18), QTime(9, 0)));
    transaction.commit();
    return Outcome::Generated;
  } catch (const DbConflict&) {
    return Outcome::Conflict;
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
    return Outcome::RawError;
  }
}

TEST(CommissionRace, OfTwoBatchesForTheSameOrderExactlyOneIsWrittenRoundAfterRound) {
  const MariaDbServer first = mariaDbServer();
  const MariaDbServer second = moduleServer();
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    const qint64 order = insertOrder(testDb(), {.status = QStringLiteral("T")});
    std::latch start(2);
    Outcome outcomes[2];
    QString errors[2];
    const MariaDbServer* servers[2] = {&first, &second};
    std::thread users[2];
    for (int u = 0; u < 2; ++u)
      users[u] = std::thread([&, u] {
        const QString name = QStringLiteral("race_user%1_%2").arg(u).arg(round);
        TestDatabase::instance().openConnectionOn(name, *servers[u]);
        outcomes[u] = generate(name, order, QStringLiteral("BATCH%1").arg(u), start, errors[u]);
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
      });
    for (std::thread& user : users)
      user.join();
    EXPECT_NE(outcomes[0], Outcome::RawError) << errors[0].toStdString();
    EXPECT_NE(outcomes[1], Outcome::RawError) << errors[1].toStdString();
    EXPECT_EQ(int(outcomes[0] == Outcome::Generated) + int(outcomes[1] == Outcome::Generated), 1);
    SqlQuery links = testDb().prepare(QStringLiteral("SELECT COUNT(*) AS n FROM pedido_venda_pag_comissao WHERE codigopedido = :o"));
    links.bind(QStringLiteral("o"), order).exec().next();
    ASSERT_EQ(links.value(QStringLiteral("n")).toInt(), 1);
  }
}

}  // namespace
