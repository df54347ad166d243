#include "orders/cadastro.h"
#include "orders/principal.h"
#include "shared/ui/window_registry.h"
#include "tests/support/fixtures.h"
#include "tests/support/module_fixture.h"
#include "tests/support/services.h"
#include "tests/support/sql_script.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QHostAddress>
#include <QFile>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kBack = QStringLiteral(
    "A conexão com o banco de dados caiu e foi refeita; a última ação não foi executada. Repita-a.");
const QString kGone = QStringLiteral(
    "A conexão com o banco de dados caiu e não pôde ser refeita; a última ação não foi executada. Verifique a rede e o"
    " servidor e tente de novo.");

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
  void start() { run({QStringLiteral("start"), dir_.path(), QStringLiteral("--keep")}); }

  QString value(const QString& key) const {
    QFile conf(dir_.filePath(QStringLiteral("mariadb.conf")));
    EXPECT_TRUE(conf.open(QIODevice::ReadOnly));
    for (const QByteArray& line : conf.readAll().split('\n'))
      if (line.startsWith(key.toUtf8() + '='))
        return QString::fromUtf8(line.mid(key.size() + 1));
    return {};
  }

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
  QTemporaryDir dir_;
};

class LostConnection : public ModuleFixture {
protected:
  LostConnection() : ModuleFixture(QDateTime(QDate(2024, 3, 19), QTime(10, 0))) {}

  void SetUp() override {
    ModuleFixture::SetUp();
    QSqlDatabase setup = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("own_setup"));
    setup.setHostName(server.value(QStringLiteral("host")));
    setup.setPort(server.value(QStringLiteral("port")).toInt());
    setup.setUserName(server.value(QStringLiteral("user")));
    setup.setPassword(server.value(QStringLiteral("password")));
    ASSERT_TRUE(setup.open()) << setup.lastError().text().toStdString();
    QSqlQuery(setup).exec(QStringLiteral("CREATE DATABASE baseprincipal"));
    setup.setDatabaseName(QStringLiteral("baseprincipal"));
    setup.close();
    ASSERT_TRUE(setup.open());
    runSqlScript(setup, sourcePath(QStringLiteral("db/schema.sql")));
    const Db db(QStringLiteral("own_setup"));
    insertRow(db, QStringLiteral("cliente"), {{QStringLiteral("cnpjcpf"), QStringLiteral("22333444000155")}});
    insertOrder(db, {.id = 920, .cliente = QStringLiteral("22333444000155"), .representacao = QStringLiteral("REP"),
                     .data = QDate(2024, 3, 18).startOfDay()});
    setup.close();
    QSqlDatabase::removeDatabase(QStringLiteral("own_setup"));

    moduleWindows = std::make_unique<ModuleWindows>(
        Session{{QStringLiteral("13241327"), server.value(QStringLiteral("host")), sessionUser, server.value(QStringLiteral("user")),
                 server.value(QStringLiteral("password")), server.value(QStringLiteral("port")), QStringLiteral("MySQL"),
                 QStringLiteral("baseprincipal")},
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

  OwnServer server;
};

TEST_F(LostConnection, ActionsSayTheConnectionFellAndTheNextOneRunsOnceTheServerIsBack) {
  EXPECT_EQ(refreshed(), 1);

  server.stop();
  EXPECT_EQ(refreshed(), 0);
  EXPECT_EQ(ui.texts(UiEvent::Kind::Error), QStringList{kGone});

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

TEST_F(LostConnection, TheOrderFormClosesWhenItsWarningCannotBeComputed) {
  EXPECT_EQ(refreshed(), 1);
  Tcadastro& form = windows().get<Tcadastro>();
  ui.onShow(QStringLiteral("Tcadastro"), [](QDialog& d) {
    d.show();
    return int(QDialog::Accepted);
  });
  ASSERT_TRUE(form.openExisting(920, QStringLiteral("D")));
  server.stop();
  server.start();
  ui.clear();
  form.BitBtn1->click();  // "&Voltar"
  EXPECT_FALSE(form.isVisible());
}

}  // namespace
