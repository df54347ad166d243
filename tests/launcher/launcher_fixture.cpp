/*
 * Builds what the launcher tests need around the window: signing keys, signed files for the update
 * server, small packages, a version database and matching settings. The company's key ties
 * publish() to settingsFor(): one signs with the private half, the other hands the launcher the
 * public half. Keys and version database are made at first use and then shared.
 */
#include "tests/launcher/launcher_fixture.h"

#include "tests/support/files.h"
#include "tests/support/ftp_server.h"
#include "tests/support/services.h"
#include "tests/support/sql_script.h"
#include "tests/support/test_database.h"

#include <QDir>
#include <QProcess>
#include <QSqlQuery>

namespace {

// A failed ASSERT returns from this function alone; the caller goes on, with the failure already
// recorded.
void signUpdate(const QStringList& arguments) {
  QProcess run;
  run.start(QStringLiteral("/bin/bash"), QStringList{sourcePath(QStringLiteral("scripts/sign-update"))} + arguments);
  ASSERT_TRUE(run.waitForFinished(30000));
  ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
}

}  // namespace

SigningKeys::SigningKeys() { signUpdate({QStringLiteral("new-key"), dir_.path()}); }

// The static keeps one pair for the whole run, so files signed earlier still match the public key
// in later settings.
const SigningKeys& SigningKeys::company() {
  static const SigningKeys keys;
  return keys;
}

const SigningKeys& SigningKeys::stranger() {
  static const SigningKeys keys;
  return keys;
}

// The bytes are read before dir is destroyed with the package in it. ASSERT would need a void
// function, hence EXPECT.
QByteArray debianPackage(const QString& name, const QString& version) {
  QTemporaryDir dir;
  const QString tree = dir.filePath(QStringLiteral("arvore"));
  EXPECT_TRUE(QDir().mkpath(tree + QStringLiteral("/DEBIAN")));
  EXPECT_TRUE(QDir().mkpath(tree + QStringLiteral("/usr/share/doc/") + name));
  writeFile(tree + QStringLiteral("/DEBIAN/control"),
            QStringLiteral("Package: %1\nVersion: %2\nArchitecture: all\nMaintainer: Testes <testes@example.com>\n"
                           "Description: pacote de teste\n")
                .arg(name, version)
                .toUtf8());
  writeFile(tree + QStringLiteral("/usr/share/doc/") + name + QStringLiteral("/leia-me"), "um pacote de teste\n");
  const QString package = dir.filePath(QStringLiteral("pacote.deb"));
  QProcess build;
  build.start(QStringLiteral("dpkg-deb"),
              {QStringLiteral("--build"), QStringLiteral("--root-owner-group"), QStringLiteral("-Zgzip"), tree, package});
  EXPECT_TRUE(build.waitForFinished(30000));
  EXPECT_EQ(build.exitCode(), 0) << build.readAllStandardError().toStdString();
  return readFile(package);
}

QString packageInstaller() { return QStringLiteral(PACKAGE_INSTALLER); }

void SigningKeys::sign(const QString& file) const {
  signUpdate({QStringLiteral("sign"), privateKey(), file});
}

// Signing comes last, because the signature covers the bytes the file holds at that moment.
void publish(const QString& path, const QByteArray& content) {
  writeFile(path, content);
  SigningKeys::company().sign(path);
}

QString versionDatabase() {
  static const QString name = [] {
    const QString db = TestDatabase::instance().name() + QStringLiteral("_versao");
    // This is the shared test connection, so the closing USE is needed; without it, later
    // unqualified table names would be looked up in the _versao database.
    QSqlQuery q(testDb().connection());
    q.exec(QStringLiteral("CREATE DATABASE `%1`").arg(db));
    q.exec(QStringLiteral("USE `%1`").arg(db));
    runSqlScript(testDb().connection(), sourcePath(QStringLiteral("db/version_schema.sql")));
    q.exec(QStringLiteral("USE `%1`").arg(TestDatabase::instance().name()));
    return db;
  }();
  return name;
}

void Launcher::SetUp() {
  ASSERT_TRUE(work.isValid());
  previous = QDir::currentPath();
  QDir::setCurrent(work.path());
}

// The current directory belongs to the whole process and must be restored before work deletes its
// folder.
void Launcher::TearDown() { QDir::setCurrent(previous); }

LauncherSettings Launcher::settingsFor(const FtpServer& ftp) const {
  const MariaDbServer server = mariaDbServer();
  LauncherSettings s;
  s.update = {ftp.host(), ftp.port(), ftp.user(), ftp.password()};
  s.updateDirectory = QStringLiteral("atualizacao");
  s.updatePublicKey = SigningKeys::company().publicKey();
  s.databaseUser = server.user;
  s.databasePassword = server.password;
  s.version = {server.host, server.port, versionDatabase(), server.user, server.password};
  s.siteUrl = QStringLiteral("https://www.example.com.br");
  s.databaseName = TestDatabase::instance().name();
  s.databasePort = QString::number(server.port);
  s.moduleLibrary = QStringLiteral("no-such-module");
  return s;
}
