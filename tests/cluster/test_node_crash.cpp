#include "orders/principal.h"
#include "shared/domain/log_writer.h"
#include "shared/ui/window_registry.h"
#include "tests/support/fixtures.h"
#include "tests/support/module_fixture.h"
#include "tests/support/services.h"
#include "tests/support/sql_script.h"

#include <QDateEdit>
#include <QFile>
#include <QPushButton>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace {

const QString kDatabase = QStringLiteral("baseprincipal");
const QString kGone = QStringLiteral(
    "A conexão com o banco de dados caiu e não pôde ser refeita; a última ação não foi executada. Verifique a rede e o"
    " servidor e tente de novo.");
constexpr int kVictim = 3;  // the module's node, killed under it

// A three-node cluster of this test alone: killing one of the shared cluster's nodes would
// stall every case running beside it until the others noticed.
class OwnCluster {
public:
  OwnCluster() { runServiceScript(QStringLiteral("galera.py"), {QStringLiteral("start"), dir_.path()}); }
  ~OwnCluster() {
    try {
      runServiceScript(QStringLiteral("galera.py"), {QStringLiteral("stop"), dir_.path()});
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
  }
  void kill(int node) { runServiceScript(QStringLiteral("galera.py"), {QStringLiteral("kill"), dir_.path(), QString::number(node)}); }
  void rejoin(int node) {
    runServiceScript(QStringLiteral("galera.py"), {QStringLiteral("rejoin"), dir_.path(), QString::number(node)});
  }
  MariaDbServer node(int number) const { return clusterNodeIn(dir_.path(), number); }
  QString log(int node) const {
    QFile file(dir_.filePath(QStringLiteral("node%1/node.log").arg(node)));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

private:
  QTemporaryDir dir_;
};

QSqlDatabase connectTo(const QString& name, const MariaDbServer& server, const QString& database = kDatabase) {
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
  db.setHostName(server.host);
  db.setPort(server.port);
  db.setUserName(server.user);
  db.setPassword(server.password);
  db.setDatabaseName(database);
  if (!db.open())
    throw std::runtime_error("cannot connect to node on port " + std::to_string(server.port) + ": " +
                             db.lastError().text().toStdString());
  QSqlQuery(db).exec(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
  return db;
}

// What the writer wrote through node 1, and which of its writes the server acknowledged.
struct Writes {
  std::mutex mutex;
  QSet<QString> acknowledged;
  QStringList failures;
  std::atomic<int> count = 0;
  std::atomic<bool> stop = false;
};

void waitForWrites(const Writes& writes, int atLeast) {
  for (int i = 0; i < 600 && writes.count < atLeast; ++i)
    QThread::msleep(50);
  ASSERT_GE(writes.count, atLeast) << "the writer on node 1 stalled";
}

class NodeCrash : public ModuleFixture {
protected:
  NodeCrash() : ModuleFixture(QDateTime(QDate(2024, 3, 19), QTime(10, 0))) {}

  void SetUp() override {
    ModuleFixture::SetUp();
    {
      QSqlDatabase setup = connectTo(QStringLiteral("crash_setup"), cluster.node(1), QString());
      ASSERT_TRUE(QSqlQuery(setup).exec(QStringLiteral("CREATE DATABASE ") + kDatabase));
      setup.close();
      setup.setDatabaseName(kDatabase);
      ASSERT_TRUE(setup.open());
      runSqlScript(setup, sourcePath(QStringLiteral("db/schema.sql")));
      const Db db(QStringLiteral("crash_setup"));
      insertRow(db, QStringLiteral("cliente"), {{QStringLiteral("cnpjcpf"), QStringLiteral("22333444000155")}});
      insertOrder(db, {.id = 920, .cliente = QStringLiteral("22333444000155"), .representacao = QStringLiteral("REP"),
                       .data = QDate(2024, 3, 18).startOfDay()});
      setup.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("crash_setup"));

    const MariaDbServer victim = cluster.node(kVictim);
    moduleWindows = std::make_unique<ModuleWindows>(
        Session{{QStringLiteral("13241327"), victim.host, sessionUser, victim.user, victim.password,
                 QString::number(victim.port), QStringLiteral("MySQL"), kDatabase},
                QString()});
    list().FormShow();
    ASSERT_TRUE(ui.events().empty()) << ui.events().front().text.toStdString();
    list().di->setDate(QDate(2024, 3, 1));
    list().df->setDate(QDate(2024, 3, 31));
  }

  static TPrincipal& list() { return windows().get<TPrincipal>(); }

  int refreshed() {
    ui.clear();
    list().atualizar->click();
    return list().grade->rowCount();
  }

  // Order log rows through node 1, one after another, until told to stop.
  void write(Writes& writes) {
    const QString name = QStringLiteral("crash_writer");
    connectTo(name, cluster.node(1));
    for (int i = 0; !writes.stop; ++i) {
      const QString text = QString::number(i);
      try {
        writeOrderLog(Db(name), QStringLiteral("WRITER"), {QStringLiteral("920"), QStringLiteral("crash"), text});
        const std::lock_guard lock(writes.mutex);
        writes.acknowledged.insert(text);
      } catch (const std::exception& e) {
        const std::lock_guard lock(writes.mutex);
        writes.failures << QString::fromUtf8(e.what());
      }
      ++writes.count;
    }
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
  }

  QSet<QString> written(int node) {
    const QString name = QStringLiteral("crash_check%1").arg(node);
    QSet<QString> rows;
    {
      QSqlQuery q(connectTo(name, cluster.node(node)));
      EXPECT_TRUE(q.exec(QStringLiteral("SELECT descricao FROM log_pedido_venda WHERE tipo = 'crash'")));
      while (q.next())
        rows.insert(q.value(0).toString());
    }
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
    return rows;
  }

  OwnCluster cluster;
};

TEST_F(NodeCrash, AKilledNodeLosesNothingAcknowledgedAndItsModuleWorksAgainOnceItRejoinedByIst) {
  EXPECT_EQ(refreshed(), 1);
  Writes writes;
  std::thread writer([&] { write(writes); });
  waitForWrites(writes, 20);
  cluster.kill(kVictim);
  const int atKill = writes.count;

  // The module on the dead node says so; the other nodes go on writing.
  EXPECT_EQ(refreshed(), 0);
  EXPECT_EQ(ui.texts(UiEvent::Kind::Error), QStringList{kGone});
  waitForWrites(writes, atKill + 50);

  const qsizetype logBefore = cluster.log(kVictim).size();
  cluster.rejoin(kVictim);
  waitForWrites(writes, writes.count + 20);
  writes.stop = true;
  writer.join();

  EXPECT_EQ(refreshed(), 1);  // the module's connection is opened again on the next action
  EXPECT_TRUE(ui.texts(UiEvent::Kind::Error).isEmpty()) << ui.texts(UiEvent::Kind::Error).join(u'\n').toStdString();

  // From its recovered position by the writesets it missed, not by a copy of all data.
  const QString rejoinLog = cluster.log(kVictim).mid(logBefore);
  EXPECT_TRUE(rejoinLog.contains(QStringLiteral("IST received"))) << rejoinLog.right(3000).toStdString();
  EXPECT_TRUE(rejoinLog.contains(QStringLiteral("rsync IST completed")));
  EXPECT_FALSE(rejoinLog.contains(QStringLiteral("rsync SST completed")));

  EXPECT_TRUE(writes.failures.isEmpty()) << writes.failures.join(u'\n').toStdString();
  for (int node = 1; node <= 3; ++node) {
    SCOPED_TRACE(node);
    const QSet<QString> rows = written(node);
    EXPECT_TRUE(rows.contains(writes.acknowledged)) << (writes.acknowledged - rows).size() << " of "
                                                    << writes.acknowledged.size() << " acknowledged rows missing";
  }
}

}  // namespace
