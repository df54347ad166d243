#include "tests/support/test_database.h"

#include "shared/core/module_db.h"
#include "tests/support/services.h"
#include "tests/support/sql_script.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>
#include <stdexcept>

namespace {

const QString kConnection = QStringLiteral("quintora");
std::unique_ptr<TestDatabase> created;

QSqlDatabase connect(const QString& connectionName, const QString& database) {
  const MariaDbServer server = mariaDbServer();
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connectionName);
  db.setHostName(server.host);
  db.setPort(server.port);
  db.setUserName(server.user);
  db.setPassword(server.password);
  db.setDatabaseName(database);
  readNumbersAsDoubles(db);
  if (!db.open())
    throw std::runtime_error("cannot connect to the private MariaDB server on port " +
                             std::to_string(server.port) + ": " + db.lastError().text().toStdString());
  return db;
}

void run(const QSqlDatabase& db, const QString& sql) {
  QSqlQuery q(db);
  if (!q.exec(sql))
    throw std::runtime_error(sql.toStdString() + ": " + q.lastError().text().toStdString());
}

QString programDatabaseName() {
  QString program = QFileInfo(QCoreApplication::applicationFilePath()).baseName();
  program.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
  return QStringLiteral("t_%1_%2").arg(program).arg(QCoreApplication::applicationPid());
}

}  // namespace

TestDatabase::TestDatabase() : name_(programDatabaseName()), db_(kConnection) {
  {
    QSqlDatabase admin = connect(QStringLiteral("admin"), QString());
    run(admin, QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name_));
    run(admin, QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci").arg(name_));
    admin.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("admin"));
  const QSqlDatabase db = connect(kConnection, name_);
  runSqlScript(db, sourcePath(QStringLiteral("db/schema.sql")));
  runSqlScript(db, sourcePath(QStringLiteral("db/indexes.sql")));
}

TestDatabase& TestDatabase::instance() {
  if (!created)
    created.reset(new TestDatabase());
  return *created;
}

void TestDatabase::dropIfCreated() {
  if (!created)
    return;
  run(created->db().connection(), QStringLiteral("DROP DATABASE `%1`").arg(created->name()));
  created.reset();
  QSqlDatabase::removeDatabase(kConnection);
}

void TestDatabase::empty(std::initializer_list<const char*> tables) const {
  for (const char* table : tables)
    run(db_.connection(), QStringLiteral("DELETE FROM `%1`").arg(QString::fromLatin1(table)));
}

QSqlDatabase TestDatabase::openAnotherConnection(const QString& connectionName) const {
  return connect(connectionName, name_);
}

Db moduleTestDb() {
  if (!QSqlDatabase::database(kModuleConnection, false).isOpen())
    TestDatabase::instance().openAnotherConnection(kModuleConnection);
  return moduleDb();
}
