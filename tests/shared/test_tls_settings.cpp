/*
 * Checks that database connections use TLS as configured and that the password does not reach a
 * server that has not proved itself. Settings are read from small ini files, and connections are
 * opened through one helper that applies the TLS settings, tries to open and returns the outcome.
 * Most servers are fakes on the local machine that record how far the client went, so the tests
 * judge those steps and not only the failed open. The last test uses the real test server, to show
 * that verified TLS also works.
 */
#include "shared/core/tls_settings.h"
#include "shared/core/errors.h"
#include "tests/support/files.h"
#include "tests/support/hostile_servers.h"
#include "tests/support/services.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

// The client library's own, to load its clear-text plugin before the guards.
extern "C" {
// Declared by hand with C linkage so that the names link to the client library. The struct stays
// incomplete because the tests only pass its pointer around.
struct st_mysql;
st_mysql* mysql_init(st_mysql* mysql);
void* mysql_load_plugin(st_mysql* mysql, const char* name, int type, int argc, ...);
void mysql_close(st_mysql* mysql);
}

namespace {

// Outcome of one try, copied out so that it outlives the connection. cipher stays empty if the
// connection failed or is not encrypted.
struct Attempt {
  bool opened = false;
  QSqlError error;
  QString cipher;
};

Attempt connectTo(const QString& host, int port, const QString& user, const QString& password, const DatabaseTls& tls) {
  // A fresh name for every call, because addDatabase() would replace an existing connection of the
  // same name.
  const QString name = QUuid::createUuid().toString();
  Attempt attempt;
  {
    // The inner block ends the lives of db and the query before removeDatabase(), which needs the
    // connection to be no longer in use.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    db.setHostName(host);
    db.setPort(port);
    db.setUserName(user);
    db.setPassword(password);
    db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=10"));
    // Must come after setConnectOptions(), which replaces the whole option string and would wipe
    // out what is set here.
    secureConnection(db, tls);
    attempt.opened = db.open();
    // Read before close(), while the error still belongs to the attempt to open.
    attempt.error = db.lastError();
    if (attempt.opened) {
      QSqlQuery q(db);
      // The answer is a single row of name and value, so column 1 holds the cipher.
      if (q.exec(QStringLiteral("SHOW SESSION STATUS LIKE 'Ssl_cipher'")) && q.next())
        attempt.cipher = q.value(1).toString();
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
  return attempt;
}

DatabaseTls requiredWith(const QString& ca) { return {true, ca, {}, {}}; }

TEST(DatabaseTlsSettings, ReadsTheSectionAndRefusesWhatCannotBeUsed) {
  QTemporaryDir dir;
  writeFile(dir.filePath(QStringLiteral("ca.pem")), "certificate");
  // required is compared only when the settings are accepted. Otherwise refusalNames is a piece of
  // text that the error must contain, such as the key or the file at fault.
  struct Case {
    const char* what;
    const char* section;
    bool required;
    const char* refusalNames;  // empty: accepted
  } cases[] = {
      {"absent", "", false, ""},
      {"off", "tls=off\nca=nowhere.pem\n", false, ""},
      {"required with a CA beside the file", "tls=required\nca=ca.pem\n", true, ""},
      {"an unknown mode", "tls=yes\nca=ca.pem\n", false, "tls"},
      {"required without a CA", "tls=required\n", false, "ca"},
      {"a CA that is not there", "tls=required\nca=missing.pem\n", false, "missing.pem"},
      {"a certificate without its key", "tls=required\nca=ca.pem\ncert=ca.pem\n", false, "key"},
      {"the system's public authorities", "tls=required\nca=/etc/ssl/certs/ca-certificates.crt\n", false,
       "autoridades públicas"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // a file of its own each: the settings of a path are cached within the second
    const QString path = dir.filePath(QStringLiteral("quintora%1.ini").arg(++n));
    writeFile(path, QByteArray("[banco]\n") + c.section);
    try {
      const DatabaseTls tls = readDatabaseTls(path, QStringLiteral("banco"));
      // Getting here means the settings were accepted, so a case that expects a refusal fails on
      // this line; the catch block holds the opposite check. Neither outcome can pass unnoticed.
      EXPECT_STREQ(c.refusalNames, "");
      EXPECT_EQ(tls.required, c.required);
      if (tls.required) {
        // ca=ca.pem is relative and must be resolved against the folder of the ini file, not the
        // working directory.
        EXPECT_EQ(tls.caFile, QDir(dir.path()).filePath(QStringLiteral("ca.pem")));
      }
    } catch (const AppError& e) {
      EXPECT_STRNE(c.refusalNames, "");
      EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.refusalNames))) << e.text().toStdString();
      EXPECT_TRUE(e.text().contains(QStringLiteral("[banco]"))) << e.text().toStdString();
    }
  }
}

// The fake server records how far the client went: past "tls" comes the login answer with
// the user's name, and past "response" the password itself.
TEST(DatabaseTls, HostileServersGetNoPassword) {
  const TestCertificates& certs = testCertificates();
  // steps lists what the server may have seen apart from the TLS handshake. It is empty where TLS
  // is required, so not even the user's name was sent. Without that requirement the login answer
  // goes out, but the client must stop when asked for a clear-text password.
  struct Case {
    const char* what;
    QString cert, key;
    QString switchTo;
    bool tlsRequired;
    QStringList steps;
    const char* message;
  } cases[] = {
      {"a certificate of another authority", certs.otherAuthorityCert, certs.otherAuthorityKey,
       QStringLiteral("mysql_clear_password"), true, {}, "certificado"},
      {"a certificate for another host name", certs.otherHostCert, certs.otherHostKey,
       QStringLiteral("mysql_clear_password"), true, {}, "certificado"},
      {"a server without TLS when it is required", {}, {}, QStringLiteral("mysql_clear_password"), true, {},
       "certificado"},
      {"a switch to the clear-text password without TLS", {}, {}, QStringLiteral("mysql_clear_password"), false,
       {QStringLiteral("response")}, "texto aberto"},
      {"a switch to dialog without TLS", {}, {}, QStringLiteral("dialog"), false, {QStringLiteral("response")},
       "texto aberto"},
      {"a switch to the clear-text password with TLS offered but not asked for", certs.serverCert, certs.serverKey,
       QStringLiteral("mysql_clear_password"), false, {QStringLiteral("response")}, "texto aberto"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeMysqlServer server(c.cert, c.key, c.switchTo);
    const Attempt attempt = connectTo(QStringLiteral("127.0.0.1"), server.port(), QStringLiteral("rep"),
                                      QStringLiteral("segredo"), c.tlsRequired ? requiredWith(certs.ca) : DatabaseTls{});
    EXPECT_FALSE(attempt.opened);
    QStringList reached = server.steps();
    // Whether the handshake was reached differs between the cases and does not matter here. A
    // record of only "tls" therefore counts as empty.
    reached.removeAll(QStringLiteral("tls"));
    EXPECT_EQ(reached, c.steps) << attempt.error.text().toStdString();
    // The driver's error is turned into the text for the user, which must name the real reason:
    // the certificate or the clear-text password.
    const QString message = refusedConnectionMessage(attempt.error, QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(message.contains(QString::fromLatin1(c.message))) << attempt.error.text().toStdString();
  }
}

// Options set after the TLS ones (a later time-out, say) must not turn a required TLS into a
// plain connection.
TEST(DatabaseTls, TlsOptionsLostAfterwardsRefuseTheConnection) {
  // Has no certificate, so a connection to it could only be a plain one.
  FakeMysqlServer server({}, {});
  const QString name = QStringLiteral("overwritten");
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    db.setHostName(QStringLiteral("127.0.0.1"));
    db.setPort(server.port());
    db.setUserName(QStringLiteral("rep"));
    db.setPassword(QStringLiteral("segredo"));
    secureConnection(db, requiredWith(testCertificates().ca));
    // Replaces the whole option string, including what secureConnection() put there. The
    // requirement has to survive this and make open() fail.
    db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=10"));
    EXPECT_FALSE(db.open());
    EXPECT_FALSE(refusedConnectionMessage(db.lastError(), QStringLiteral("127.0.0.1")).isEmpty());
  }
  QSqlDatabase::removeDatabase(name);
  // Not even the login answer was sent, so the refusal came before the user's name left the
  // client.
  EXPECT_TRUE(server.steps().isEmpty()) << server.steps().join(u' ').toStdString();
}

// Over TLS verified for its name a server may ask for the password in clear (PAM, LDAP).
TEST(DatabaseTls, AClearTextSwitchOverVerifiedTlsGetsThePassword) {
  const TestCertificates& certs = testCertificates();
  for (const QString& plugin : {QStringLiteral("mysql_clear_password"), QStringLiteral("dialog")}) {
    SCOPED_TRACE(plugin.toStdString());
    FakeMysqlServer server(certs.serverCert, certs.serverKey, plugin);
    // The result is ignored on purpose: what counts is the record of the server, compared below.
    connectTo(QStringLiteral("127.0.0.1"), server.port(), QStringLiteral("rep"), QStringLiteral("segredo"),
              requiredWith(certs.ca));
    // The password goes out only after the handshake. "segredo" has 7 letters and is sent with its
    // closing zero byte, which makes 8.
    EXPECT_EQ(server.steps(),
              (QStringList{QStringLiteral("tls"), QStringLiteral("response"), QStringLiteral("password 8")}));
  }
}

// A connection of the process may have loaded the library's own clear-text plugin before
// the guards: then no connection is opened at all.
TEST(DatabaseTls, AClearTextPluginLoadedBeforeTheGuardsNeverGetsThePassword) {
  // The handle serves only to load the plugin. Closing it does not unload the plugin, which stays
  // registered for the whole process.
  st_mysql* handle = mysql_init(nullptr);
  ASSERT_NE(mysql_load_plugin(handle, "mysql_clear_password", 2, 0), nullptr);
  mysql_close(handle);
  FakeMysqlServer server({}, {});
  // Two outcomes are accepted: the guards throw before a connection is tried, or the connection
  // fails to open. The check after the block holds for both.
  try {
    const Attempt attempt = connectTo(QStringLiteral("127.0.0.1"), server.port(), QStringLiteral("rep"),
                                      QStringLiteral("segredo"), DatabaseTls{});
    EXPECT_FALSE(attempt.opened);
  } catch (const AppError& e) {
    EXPECT_TRUE(e.text().contains(QStringLiteral("não foi aberta"))) << e.text().toStdString();
  }
  // filter() looks for the word inside the steps, so an entry such as "password 8" would be found
  // whatever its length.
  EXPECT_TRUE(server.steps().filter(QStringLiteral("password")).isEmpty()) << server.steps().join(u' ').toStdString();
}

TEST(DatabaseTls, TheRealServerConnectsOverVerifiedTlsAndRefusesAnotherAuthority) {
  const MariaDbServer server = mariaDbServer();
  ASSERT_FALSE(server.caFile.isEmpty()) << "the test server's connection file names no ca";
  const Attempt secured = connectTo(server.host, server.port, server.user, server.password, requiredWith(server.caFile));
  ASSERT_TRUE(secured.opened) << secured.error.text().toStdString();
  // A cipher proves that the session really was encrypted, not just that the login worked.
  EXPECT_FALSE(secured.cipher.isEmpty());

  // The same account also connects when TLS is not required. With both successes, the failure
  // below can be put down to the other authority and not to the login data.
  const Attempt plain = connectTo(server.host, server.port, server.user, server.password, DatabaseTls{});
  ASSERT_TRUE(plain.opened) << plain.error.text().toStdString();

  const Attempt otherAuthority =
      connectTo(server.host, server.port, server.user, server.password, requiredWith(testCertificates().ca));
  EXPECT_FALSE(otherAuthority.opened);
  EXPECT_FALSE(refusedConnectionMessage(otherAuthority.error, server.host).isEmpty())
      << otherAuthority.error.text().toStdString();
}

}  // namespace
