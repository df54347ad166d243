#include "orders/cadastro.h"
#include "orders/principal.h"
#include "shared/core/errors.h"
#include "shared/core/module_db.h"
#include "tests/cluster/own_cluster.h"
#include "tests/support/fixtures.h"
#include "tests/support/own_server_list.h"
#include "tests/support/test_database.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

constexpr int kWriter = 3;  // the node the proxy sends the module to, killed under it
constexpr qint64 kOrder = 920;

const QString kNotRun = QStringLiteral(
    "A conexão com o banco de dados caiu e foi refeita; a última ação não foi executada. Repita-a.");

// Polls a condition every 20 ms, for at most `ms`.
bool waitFor(const std::function<bool()>& holds, int ms) {
  QElapsedTimer waited;
  waited.start();
  while (!holds()) {
    if (waited.elapsed() > ms)
      return false;
    QThread::msleep(20);
  }
  return true;
}

int count(QSqlDatabase connection, const QString& sql) {
  QSqlQuery q(connection);
  return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
}

// What one save through the order form showed.
struct SaveOutcome {
  bool saved = false;
  QStringList errors;
};

class ProxyFailover : public OwnServerList {
protected:
  void SetUp() override {
    OwnServerList::SetUp();
    cluster.startProxy(kWriter);
    openList(cluster.node(1), cluster.proxy());
    // what the form needs to save the order: the parties' names and its stock location
    const QString name = QStringLiteral("failover_setup");
    {
      connectToDatabase(name, kOwnDatabase, cluster.node(1));
      const Db db(name);
      insertRow(db, QStringLiteral("fornecedor"), {{QStringLiteral("cnpjcpf"), QStringLiteral("REP")},
                                                   {QStringLiteral("rs"), QStringLiteral("Rep Um")}});
      insertRow(db, QStringLiteral("fabricalocaldeestoque"),
                {{QStringLiteral("Id"), 3}, {QStringLiteral("descricaopedido"), QStringLiteral("Fabrica")},
                 {QStringLiteral("visualizarpedido"), QStringLiteral("X")}});
      db.prepare(QStringLiteral("UPDATE cliente SET rs = 'Alfa'")).exec();
      db.prepare(QStringLiteral("UPDATE pedido_venda_cabecalho SET localdeestoque = 3 WHERE id = 920")).exec();
    }
    QSqlDatabase::removeDatabase(name);
  }

  // The node the module's session is on; none when the proxy cut it under this very read.
  static QString moduleNode() {
    try {
      SqlQuery q = moduleDb().prepare(QStringLiteral("SELECT @@wsrep_node_name AS n"));
      q.exec().next();
      return q.value(QStringLiteral("n")).toString();
    } catch (const ConnectionLost&) {
      return QString();
    }
  }

  // Opens the order from the list with "Editar", writes `obs` and clicks "Salvar", leaving
  // the form with "Voltar" when the save failed.
  SaveOutcome save(const QString& obs) {
    ui.onShow(QStringLiteral("Tcadastro"), [obs](QDialog& d) {
      auto& form = static_cast<Tcadastro&>(d);
      d.show();
      form.descricao->setText(obs);
      form.localestoque->setCurrentIndex(0);
      form.salvar->click();
      if (form.isVisible())
        form.BitBtn1->click();
      return int(QDialog::Accepted);
    });
    ui.clear();
    selectListedOrder(list(), kOrder);
    list().Editar->click();
    return {ui.texts(UiEvent::Kind::Message).contains(QStringLiteral("Salvo com sucesso")),
            ui.texts(UiEvent::Kind::Error)};
  }

  // The order's observation and its log rows of changes, as node 1 holds them.
  std::pair<QString, int> stored() {
    const QString name = QStringLiteral("failover_check");
    std::pair<QString, int> found;
    {
      QSqlDatabase check = connectToDatabase(name, kOwnDatabase, cluster.node(1));
      QSqlQuery q(check);
      EXPECT_TRUE(q.exec(QStringLiteral("SELECT obs FROM pedido_venda_cabecalho WHERE id = 920")) && q.next());
      found.first = q.value(0).toString();
      found.second = count(check, QStringLiteral("SELECT COUNT(*) FROM log_pedido_venda WHERE documento = '920'"
                                                 " AND tipo = 'Alterar'"));
    }
    QSqlDatabase::removeDatabase(name);
    return found;
  }

  OwnCluster cluster;
};

TEST_F(ProxyFailover, TheListsNextRefreshRunsOnTheNextNodeWhenItsNodeDiesOrFallsOutOfSync) {
  EXPECT_EQ(refreshed(), 1);
  EXPECT_EQ(moduleNode(), QStringLiteral("node3"));

  cluster.kill(kWriter);
  QElapsedTimer waited;
  waited.start();
  int rows = refreshed();
  // The proxy cuts the dead node's sessions at once, so the refresh mostly finds its session
  // closed and runs on a new one; only one cut while it ran says so and is not run.
  if (rows == 0) {
    EXPECT_EQ(ui.texts(UiEvent::Kind::Error), QStringList{kNotRun});
    rows = refreshed();
  }
  EXPECT_EQ(rows, 1);
  EXPECT_TRUE(ui.texts(UiEvent::Kind::Error).isEmpty()) << ui.texts(UiEvent::Kind::Error).join(u'\n').toStdString();
  EXPECT_LT(waited.elapsed(), 30000);  // a generous bound: the proxy takes the node out within seconds
  ASSERT_EQ(moduleNode(), QStringLiteral("node1"));  // the first of the nodes standing by

  // A node that is alive but not Synced (desynced here, as a donor or a joiner is) is taken
  // out too, and the module's next action runs on the next node.
  const QString name = QStringLiteral("failover_desync");
  {
    QSqlQuery(connectToDatabase(name, QString(), cluster.node(1))).exec(QStringLiteral("SET GLOBAL wsrep_desync = ON"));
  }
  QSqlDatabase::removeDatabase(name);
  waited.restart();
  while (moduleNode() != QStringLiteral("node2") && waited.elapsed() < 30000)
    QThread::msleep(100);
  EXPECT_EQ(refreshed(), 1);
  EXPECT_EQ(moduleNode(), QStringLiteral("node2"));
  EXPECT_TRUE(ui.texts(UiEvent::Kind::Error).isEmpty()) << ui.texts(UiEvent::Kind::Error).join(u'\n').toStdString();
}

// The save's commit is on its way when its node dies: the other nodes are frozen while the
// commit waits for them, so the node is killed with the outcome of the commit undecided.
TEST_F(ProxyFailover, ASaveCutAtCommitIsToldAndLeavesTheOrderWholeOrUntouched) {
  EXPECT_EQ(refreshed(), 1);
  std::atomic<bool> held = false;
  std::atomic<bool> commitSeen = false;
  QString trouble;
  std::thread cutter([&] {
    const QString name = QStringLiteral("failover_holder");
    {
      // On the writer itself, and never waiting for the frozen nodes.
      QSqlDatabase holder = connectToDatabase(name, kOwnDatabase, cluster.node(kWriter));
      QSqlQuery q(holder);
      q.exec(QStringLiteral("SET SESSION wsrep_sync_wait = 0"));
      // The save's lock on the order waits behind this one, right before its writes.
      if (!holder.transaction() ||
          !q.exec(QStringLiteral("SELECT id FROM pedido_venda_cabecalho WHERE id = 920 FOR UPDATE"))) {
        trouble = QStringLiteral("could not lock the order");
        held = true;
        return;
      }
      held = true;
      // Half a second in the lock is past its wait for the other nodes' writes, which takes
      // a moment on an idle cluster. (InnoDB's own list of transactions, read this often,
      // did not show the wait on these servers.)
      const auto waiting = [&] {
        return count(holder, QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE INFO LIKE"
                                            " 'SELECT status FROM pedido_venda_cabecalho %FOR UPDATE' AND TIME_MS > 500")) == 1;
      };
      if (!waitFor(waiting, 30000))
        trouble = QStringLiteral("the save never waited for the order's lock");
      cluster.freeze(1);
      cluster.freeze(2);
      holder.rollback();
      commitSeen = waitFor(
          [&] {
            return count(holder, QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST"
                                                " WHERE INFO = 'COMMIT'")) == 1;
          },
          5000);
    }
    QSqlDatabase::removeDatabase(name);
    cluster.kill(kWriter);
    cluster.thaw(1);
    cluster.thaw(2);
  });
  while (!held)
    QThread::msleep(10);
  const SaveOutcome cut = save(QStringLiteral("CORTADO"));
  cutter.join();
  ASSERT_TRUE(trouble.isEmpty()) << trouble.toStdString();
  EXPECT_TRUE(commitSeen) << "the commit did not wait for the frozen nodes";

  // The user is told, and not that it was not saved: the other nodes may have taken it.
  EXPECT_FALSE(cut.saved);
  ASSERT_FALSE(cut.errors.isEmpty());
  EXPECT_TRUE(cut.errors.front().contains(QStringLiteral("não se sabe se a gravação foi concluída")))
      << cut.errors.front().toStdString();
  const auto [obs, changes] = stored();
  EXPECT_TRUE((obs == QStringLiteral("CORTADO") && changes == 1) || (obs != QStringLiteral("CORTADO") && changes == 0))
      << "half saved: obs " << obs.toStdString() << " with " << changes << " change logs";

  // Once the proxy leads to a live node, the next save is made and reported.
  SaveOutcome next;
  QElapsedTimer waited;
  waited.start();
  do {
    refreshed();
    next = save(QStringLiteral("DEPOIS"));
  } while (!next.saved && waited.elapsed() < 60000);
  EXPECT_TRUE(next.saved) << next.errors.join(u'\n').toStdString();
  const auto [obsAfter, changesAfter] = stored();
  EXPECT_EQ(obsAfter, QStringLiteral("DEPOIS"));
  EXPECT_EQ(changesAfter, changes + 1);
}

}  // namespace
