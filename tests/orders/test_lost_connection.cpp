#include "orders/cadastro.h"
#include "shared/core/module_db.h"
#include "shared/core/transaction.h"
#include "shared/ui/window_registry.h"
#include "tests/support/own_server_list.h"
#include "tests/support/test_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QPushButton>
#include <QSqlQuery>
#include <QThread>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>

namespace {

// A MariaDB server of this test alone, so that it can stop and come back under an open module.
class OwnServer {
public:
  OwnServer() { run({QStringLiteral("start"), dir_.path(), QStringLiteral("--port"), QString::number(unusedPort())}); }
  ~OwnServer() {
    try {
      run({QStringLiteral("stop"), dir_.path()});
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
  }
  void stop() { run({QStringLiteral("stop"), dir_.path(), QStringLiteral("--keep")}); }
  // The server keeps its connections but answers nothing until it is thawed.
  void freeze() {
    signal(SIGSTOP);
    // the signal stops its threads one by one; none may take another statement meanwhile
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid());
    const auto stopped = [&] {
      for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks + u'/' + task + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
          continue;
        const QByteArray line = stat.readAll();
        const qsizetype state = line.lastIndexOf(") ") + 2;
        if (state < 2 || state >= line.size() || line.at(state) != 'T')
          return false;
      }
      return true;
    };
    for (int i = 0; i < 250 && !stopped(); ++i)
      QThread::msleep(20);
  }
  void thaw() { signal(SIGCONT); }
  void start() { run({QStringLiteral("start"), dir_.path(), QStringLiteral("--keep")}); }

  MariaDbServer connection() const { return serverIn(dir_.path()); }

private:
  // Below the system's range of ephemeral ports, which the other test servers take, so no
  // other server takes this one while it is stopped.
  static int unusedPort() {
    for (int port = 20000 + int(QCoreApplication::applicationPid() % 9000);; ++port) {
      QTcpServer probe;
      if (probe.listen(QHostAddress::LocalHost, quint16(port)))
        return port;
    }
  }

  void run(const QStringList& args) { runServiceScript(QStringLiteral("mariadb.py"), args); }
  qint64 pid() const {
    QFile pidFile(QDir(dir_.path()).filePath(QStringLiteral("mariadb.pid")));
    return pidFile.open(QIODevice::ReadOnly) ? pidFile.readAll().trimmed().toLongLong() : 0;
  }
  void signal(int number) {
    ASSERT_GT(pid(), 0);
    ASSERT_EQ(::kill(pid_t(pid()), number), 0);
  }
  QTemporaryDir dir_;
};

class LostConnection : public OwnServerList {
protected:
  void SetUp() override {
    OwnServerList::SetUp();
    openList(server.connection(), server.connection());
  }

  // The form of the fixture's order 920, open as "&Editar" leaves it.
  Tcadastro& editedOrder() {
    Tcadastro& form = windows().get<Tcadastro>();
    ui.onShow(QStringLiteral("Tcadastro"), [](QDialog& d) {
      d.show();
      return int(QDialog::Accepted);
    });
    EXPECT_TRUE(form.openExisting(920, QStringLiteral("D")));
    return form;
  }

  OwnServer server;
};

TEST_F(LostConnection, ActionsSayTheConnectionFellAndTheNextOneRunsOnceTheServerIsBack) {
  EXPECT_EQ(refreshed(), 1);

  server.stop();
  EXPECT_EQ(refreshed(), 0);
  EXPECT_EQ(ui.texts(UiEvent::Kind::Error), QStringList{kConnectionNotRestored});

  server.start();
  EXPECT_EQ(refreshed(), 1);  // the closed connection is opened before the next statement
  EXPECT_TRUE(ui.texts(UiEvent::Kind::Error).isEmpty()) << ui.texts(UiEvent::Kind::Error).join(u'\n').toStdString();

  // Gone and back between two actions: the session it ended is found closed before the next
  // statement is sent, so that one runs on a new session without a word.
  server.stop();
  server.start();
  EXPECT_EQ(refreshed(), 1);
  EXPECT_TRUE(ui.texts(UiEvent::Kind::Error).isEmpty()) << ui.texts(UiEvent::Kind::Error).join(u'\n').toStdString();
}

// A frozen server ends an action after one wait with a message, and the order form still
// lets the user leave; once the server answers again, so does the module.
TEST_F(LostConnection, AFrozenServerEndsEachActionAfterOneWait) {
  EXPECT_EQ(refreshed(), 1);
  Tcadastro& form = editedOrder();
  server.freeze();
  ui.clear();
  EXPECT_EQ(refreshed(), 0);
  EXPECT_EQ(ui.texts(UiEvent::Kind::Error),
            QStringList{QStringLiteral("O servidor do banco de dados não respondeu em 10 segundos; a última ação não foi"
                                       " executada. Verifique a rede e o servidor e tente de novo.")});
  ui.clear();
  form.BitBtn1->click();  // "&Voltar"
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(ui.texts(UiEvent::Kind::Error).size(), 1);
  server.thaw();
  ui.clear();
  EXPECT_EQ(refreshed(), 1);
  EXPECT_TRUE(ui.texts(UiEvent::Kind::Error).isEmpty()) << ui.texts(UiEvent::Kind::Error).join(u'\n').toStdString();
}

// A commit the server received but did not answer may still be done: the user is told so,
// never that it was not saved.
TEST_F(LostConnection, ACommitLeftUnansweredIsToldAsPerhapsSaved) {
  {
    Transaction transaction(moduleDb());
    moduleDb().prepare(QStringLiteral("UPDATE pedido_venda_cabecalho SET obs = 'GRAVADO' WHERE id = 920")).exec();
    server.freeze();
    try {
      transaction.commit();
      ADD_FAILURE() << "the commit of a frozen server was answered";
    } catch (const ConnectionLost& e) {
      EXPECT_EQ(e.text(), QStringLiteral("O servidor do banco de dados não respondeu em 10 segundos durante uma gravação;"
                                         " não se sabe se a gravação foi concluída. Verifique a rede e o servidor,"
                                         " atualize e confira antes de repeti-la."));
    }
  }
  server.thaw();
  const QString name = QStringLiteral("after_commit");
  {
    const QSqlDatabase check = connectToDatabase(name, kOwnDatabase, server.connection());
    const auto saved = [&] {
      QSqlQuery q(check);
      return q.exec(QStringLiteral("SELECT obs FROM pedido_venda_cabecalho WHERE id = 920")) && q.next() &&
             q.value(0).toString() == QStringLiteral("GRAVADO");
    };
    for (int i = 0; i < 500 && !saved(); ++i)
      QThread::msleep(20);
    EXPECT_TRUE(saved()) << "the server dropped the commit it had received";
  }
  QSqlDatabase::removeDatabase(name);
}

TEST_F(LostConnection, TheOrderFormClosesWhenItsWarningCannotBeComputed) {
  EXPECT_EQ(refreshed(), 1);
  Tcadastro& form = editedOrder();
  server.stop();
  server.start();
  ui.clear();
  form.BitBtn1->click();  // "&Voltar"
  EXPECT_FALSE(form.isVisible());
}

}  // namespace
