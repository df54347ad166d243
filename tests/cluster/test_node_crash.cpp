#include "shared/domain/log_writer.h"
#include "tests/cluster/own_cluster.h"
#include "tests/support/own_server_list.h"
#include "tests/support/test_database.h"

#include <QSet>
#include <QSqlQuery>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace {

constexpr int kVictim = 3;  // the module's node, killed under it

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

class NodeCrash : public OwnServerList {
protected:
  void SetUp() override {
    OwnServerList::SetUp();
    openList(cluster.node(1), cluster.node(kVictim));
  }

  // Order log rows through node 1, one after another, until told to stop.
  void write(Writes& writes) {
    const QString name = QStringLiteral("crash_writer");
    connectToDatabase(name, kOwnDatabase, cluster.node(1));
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
      QSqlQuery q(connectToDatabase(name, kOwnDatabase, cluster.node(node)));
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
  EXPECT_EQ(ui.texts(UiEvent::Kind::Error), QStringList{kConnectionNotRestored});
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
