/*
 * Takes a throwaway database back to an older shape, runs db/upgrade.sql on it twice and checks
 * that what it gains works on rows already there. SetUp builds the old state, the test upgrades it
 * and then exercises kept totals, commission and the order log, and TearDown drops it. The steps
 * share one named connection: run() looks it up by name and the suite's helpers reach it through
 * db, so it must be open before either is used.
 */
#include "commission/commission_sql.h"
#include "shared/core/transaction.h"
#include "shared/domain/log_writer.h"
#include "shared/ui/log/log_sql.h"
#include "tests/support/fixtures.h"
#include "tests/support/services.h"
#include "tests/support/sql_script.h"
#include "tests/support/test_database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

const QString kConnection = QStringLiteral("upgrade");

// On a cluster a read of the schema tables may lose to another test's DDL (a deadlock): it
// is read again.
QSqlQuery run(const QString& sql) {
  QSqlQuery q(QSqlDatabase::database(kConnection, false));
  bool done = q.exec(sql);
  // Only a deadlock is retried, up to five times after the first attempt; another error ends the
  // loop and fails the expectation, yet the query is still returned.
  for (int retry = 0; !done && retry < 5 && q.lastError().nativeErrorCode() == QStringLiteral("1213"); ++retry)
    done = q.exec(sql);
  EXPECT_TRUE(done) << sql.toStdString() << ": " << q.lastError().text().toStdString();
  return q;
}

// A database as the suite's other programs made it before db/upgrade.sql: no commission
// counter on the orders, logs without a key and no kept figures, holding rows already.
class Upgrade : public ::testing::Test {
protected:
  void SetUp() override {
    TestDatabase::instance().openAnotherConnection(kConnection);
    // A run that was cut short may have left the database behind, and CREATE would then fail.
    run(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name_));
    run(QStringLiteral("CREATE DATABASE `%1`").arg(name_));
    run(QStringLiteral("USE `%1`").arg(name_));
    runSqlScript(QSqlDatabase::database(kConnection, false), sourcePath(QStringLiteral("db/schema.sql")));
    run(QStringLiteral("ALTER TABLE pedido_venda_cabecalho DROP COLUMN geracaocomissao"));
    for (const char* log : {"log_pedido_venda", "log_cliente", "log"})
      run(QStringLiteral("ALTER TABLE `%1` DROP COLUMN id").arg(QString::fromLatin1(log)));
    for (const char* text : {"primeiro", "segundo"})
      writeOrderLog(db, QStringLiteral("ANTIGO"), {QStringLiteral("7"), QStringLiteral("antigo"), QString::fromLatin1(text)});
    // Written before the upgrade: 2 x 30 = 60 is the total the test later expects for order 5.
    insertOrderItem(db, {.order = 5, .qtdautorizada = 2.0, .valorautorizado = 30.0});
  }

  void TearDown() override {
    // The drop needs the connection, so closing and removing it come afterwards.
    run(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name_));
    QSqlDatabase::database(kConnection, false).close();
    QSqlDatabase::removeDatabase(kConnection);
  }

  // Sorted by name, so the result can be compared with a fixed list; DATABASE() is the one chosen
  // by USE in SetUp.
  QStringList keyless() {
    QSqlQuery q = run(QStringLiteral(
        "SELECT t.TABLE_NAME FROM information_schema.TABLES t WHERE t.TABLE_SCHEMA = DATABASE() AND NOT EXISTS"
        " (SELECT 1 FROM information_schema.TABLE_CONSTRAINTS c WHERE c.TABLE_SCHEMA = t.TABLE_SCHEMA"
        " AND c.TABLE_NAME = t.TABLE_NAME AND c.CONSTRAINT_TYPE = 'PRIMARY KEY') ORDER BY t.TABLE_NAME"));
    QStringList tables;
    while (q.next())
      tables << q.value(0).toString();
    return tables;
  }

  const QString name_ = TestDatabase::instance().name() + QStringLiteral("_upgrade");
  const Db db{kConnection};
};

TEST_F(Upgrade, AnOldDatabaseTakesItTwiceAndThenGeneratesCommissionAndWritesTheLogInOrder) {
  EXPECT_EQ(keyless(), (QStringList{QStringLiteral("log"), QStringLiteral("log_cliente"), QStringLiteral("log_pedido_venda")}));
  const QString upgrade = sourcePath(QStringLiteral("db/upgrade.sql"));
  // The first run must return an empty list; after the second, the state of the tables is what
  // counts.
  EXPECT_EQ(runSqlScript(db.connection(), upgrade), QStringList());
  runSqlScript(db.connection(), upgrade);  // done already: every step is skipped
  EXPECT_EQ(keyless(), QStringList());
  // STATISTICS holds one row per indexed column, hence DISTINCT: two names give two rows.
  QSqlQuery indexes = run(QStringLiteral(
      "SELECT DISTINCT INDEX_NAME FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE()"
      " AND INDEX_NAME IN ('ix_receber_status_datapagamento_paid', 'ix_nfe_nota_serie_cliente_pedido')"));
  EXPECT_EQ(indexes.size(), 2);

  // The figures of the rows that were there, kept from then on.
  QSqlQuery kept = run(QStringLiteral("SELECT totproduto FROM pedido_venda_totais WHERE pedido = 5"));
  ASSERT_TRUE(kept.next());
  EXPECT_DOUBLE_EQ(kept.value(0).toDouble(), 60.0);
  // A row added after the upgrade must move the kept figure without another run: 60 + 1 x 40 =
  // 100.
  insertOrderItem(db, {.order = 5, .qtdautorizada = 1.0, .valorautorizado = 40.0});
  kept = run(QStringLiteral("SELECT totproduto FROM pedido_venda_totais WHERE pedido = 5"));
  ASSERT_TRUE(kept.next());
  EXPECT_DOUBLE_EQ(kept.value(0).toDouble(), 100.0);

  const qint64 order = insertOrder(db, {.status = QStringLiteral("T")});
  // The first pass finds no commission and links a payable; the second, in a new transaction, must
  // see what the first committed.
  for (const bool generatedBefore : {false, true}) {
    SCOPED_TRACE(generatedBefore);
    Transaction transaction(db);
    ASSERT_EQ(commissionGenerated(db, {order}), generatedBefore);
    if (!generatedBefore)
      linkCommissionPayable(db, QStringLiteral("BATCH1"), order, QDateTime(QDate(2024, 3, 18), QTime(9, 0)));
    transaction.commit();
  }

  // The two older rows had no key when written, so this one coming last shows that the keys they
  // were given keep the order.
  writeOrderLog(db, QStringLiteral("USUARIO"), {QStringLiteral("7"), QStringLiteral("novo"), QStringLiteral("terceiro")});
  SqlQuery rows = orderLogRows(db, {7}, std::nullopt);
  QStringList texts;
  while (rows.next())
    texts << rows.value(QStringLiteral("descricao")).toString();
  EXPECT_EQ(texts, (QStringList{QStringLiteral("primeiro"), QStringLiteral("segundo"), QStringLiteral("terceiro")}));
}

}  // namespace
