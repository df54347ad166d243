/*
 * Checks how the [banco] settings of quintora.ini reach the module's database session. Each test
 * writes the ini file first and only then opens or builds the module. Where the connection should
 * succeed, the result is read back over the module's own connection, from server variables or
 * status. Where it should be refused, the test calls FormShow itself and inspects the single timed
 * message left in the recorded UI events.
 */
#include "orders/principal.h"
#include "shared/core/module_db.h"
#include "shared/ui/window_registry.h"
#include "tests/support/hostile_servers.h"
#include "tests/support/module_fixture.h"
#include "tests/support/services.h"
#include "tests/support/test_database.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using Kind = UiEvent::Kind;

// The module's sessions take wsrep_sync_wait from quintora.ini when it names one, on the
// first connect and on every reconnect.
class SessionSettingsTest : public ModuleFixture {
protected:
  SessionSettingsTest() : ModuleFixture(QDateTime(QDate(2024, 3, 19), QTime(10, 0))) {}

  // Opening with WriteOnly truncates, so each call replaces the whole file and no key survives
  // from an earlier one. The content is flushed when ini is destroyed on return.
  void writeIni(const QByteArray& text) {
    QFile ini(QDir::current().filePath(QStringLiteral("quintora.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(text);
  }

  // The scope, SESSION or GLOBAL, is spliced in as text because SQL cannot bind part of a variable
  // name.
  static int level(const char* scope) {
    SqlQuery q = moduleDb().prepare(QStringLiteral("SELECT @@%1.wsrep_sync_wait AS v").arg(QString::fromLatin1(scope)));
    q.exec().next();
    return q.value(QStringLiteral("v")).toInt();
  }

  // Ends the module's session on the server, as a restart or a failover would.
  static void killModuleSession() {
    // The id must come from the module's own connection, since CONNECTION_ID() reports whichever
    // session asks.
    SqlQuery id = moduleDb().prepare(QStringLiteral("SELECT CONNECTION_ID() AS id"));
    id.exec().next();
    // Connects to the module's server because a connection id means something only on the server
    // that issued it.
    const QSqlDatabase killer = TestDatabase::instance().openConnectionOn(QStringLiteral("killer"), moduleServer());
    QSqlQuery(killer).exec(QStringLiteral("KILL CONNECTION %1").arg(id.value(QStringLiteral("id")).toLongLong()));
    QSqlDatabase::database(QStringLiteral("killer"), false).close();
    QSqlDatabase::removeDatabase(QStringLiteral("killer"));
  }
};

TEST_F(SessionSettingsTest, TheConfiguredLevelHoldsOnConnectAndAfterAReconnect) {
  writeIni("[banco]\nwsrep_sync_wait=3\n");
  TPrincipal& list = openModule(QStringLiteral("13241327"));
  EXPECT_EQ(level("SESSION"), 3);

  killModuleSession();
  // Drops events from opening, so the error check below covers only the click.
  ui.clear();
  list.atualizar->click();  // on a new session, the ended one found closed before it
  EXPECT_TRUE(ui.texts(Kind::Error).isEmpty()) << ui.texts(Kind::Error).join(u'\n').toStdString();
  EXPECT_EQ(level("SESSION"), 3);
}

TEST_F(SessionSettingsTest, WithoutTheKeyTheServersOwnSettingHolds) {
  writeIni("[consultas]\ncep=http://127.0.0.1:1/\n");
  openModule(QStringLiteral("13241327"));
  // Comparing with the global value, which new sessions inherit, avoids assuming how the server is
  // configured.
  EXPECT_EQ(level("SESSION"), level("GLOBAL"));
}

TEST_F(SessionSettingsTest, AValueThatIsNoLevelClosesTheModuleNamingTheKey) {
  // One value is not a number; the other two fall just outside the valid range of 0 to 15.
  for (const char* value : {"sim", "16", "-1"}) {
    SCOPED_TRACE(value);
    writeIni(QByteArray("[banco]\nwsrep_sync_wait=") + value + "\n");
    buildModule(QStringLiteral("13241327"));
    windows().get<TPrincipal>().FormShow();
    const QStringList shown = ui.texts(Kind::TimedMessage);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.front().startsWith(QStringLiteral("O valor de wsrep_sync_wait (seção [banco] de "))) << shown.front().toStdString();
  }
}

// The server reports an empty Ssl_cipher for an unencrypted session.
QString sslCipher(const Db& db) {
  SqlQuery q = db.prepare(QStringLiteral("SHOW SESSION STATUS LIKE 'Ssl_cipher'"));
  q.exec().next();
  return q.value(QStringLiteral("Value")).toString();
}

// With tls=required in [banco] the module's connection goes over TLS verified against the CA.
TEST_F(SessionSettingsTest, WithTlsRequiredTheModulesConnectionIsEncrypted) {
  writeIni("[banco]\ntls=required\nca=" + moduleServer().caFile.toUtf8() + "\n");
  openModule(QStringLiteral("13241327"));
  EXPECT_FALSE(sslCipher(moduleDb()).isEmpty());
}

TEST_F(SessionSettingsTest, AServerWithAnotherHostsCertificateClosesTheModuleWithTheReason) {
  const TestCertificates& certs = testCertificates();
  FakeMysqlServer hostile(certs.otherHostCert, certs.otherHostKey);
  writeIni("[banco]\ntls=required\nca=" + certs.ca.toUtf8() + "\n");
  buildModule(QStringLiteral("13241327"));
  TPrincipal& list = windows().get<TPrincipal>();
  // Set before FormShow so that its connection attempt goes to the fake server.
  list.session.login.porta = QString::number(hostile.port());
  list.FormShow();
  const QStringList shown = ui.texts(Kind::TimedMessage);
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown.front().startsWith(QStringLiteral("Conexão recusada: o servidor de banco de dados")))
      << shown.front().toStdString();
  // A refusal arriving only after the "response" step would fail here.
  EXPECT_FALSE(hostile.steps().contains(QStringLiteral("response")));
}

}  // namespace
