#include "orders/cadastro.h"
#include "shared/ui/window_registry.h"
#include "tests/support/own_server_list.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>

namespace {

const QString kBack = QStringLiteral(
    "A conexão com o banco de dados caiu e foi refeita; a última ação não foi executada. Repita-a.");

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
  void freeze() { signal(SIGSTOP); }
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
  void signal(int number) {
    QFile pidFile(QDir(dir_.path()).filePath(QStringLiteral("mariadb.pid")));
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    ASSERT_EQ(::kill(pid_t(pidFile.readAll().trimmed().toLongLong()), number), 0);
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

  // Gone and back between two actions: the first one is reported and not run again.
  server.stop();
  server.start();
  EXPECT_EQ(refreshed(), 0);
  EXPECT_EQ(ui.texts(UiEvent::Kind::Error), QStringList{kBack});
  EXPECT_EQ(refreshed(), 1);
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
