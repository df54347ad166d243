#include "tests/support/test_database.h"

#include "shared/core/module_db.h"
#include "tests/support/services.h"
#include "tests/support/sql_script.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>
#include <stdexcept>

// Every test database is a copy of one template database, loaded once from the scripts by
// whichever process needs it first. The copies are numbered slots: a process claims the
// first slot whose named lock it gets and holds that lock on a connection of its own until
// it ends (or dies), so no two processes ever share a slot. A claimed slot is brought back
// to a fresh copy of the template: its tables emptied, their counters reset, stray tables
// and the databases tests created beside it dropped. Copying tables and emptying them
// costs a fraction of loading the scripts, which the server runs one statement at a time
// whatever the number of processes.

namespace {

const QString kConnection = QStringLiteral("quintora");
const QString kSlotConnection = QStringLiteral("quintora_slot");  // holds the slot's lock
std::unique_ptr<TestDatabase> claimed;

QSqlQuery run(const QSqlDatabase& db, const QString& sql) {
  QSqlQuery q(db);
  if (!q.exec(sql))
    throw std::runtime_error(sql.toStdString() + ": " + q.lastError().text().toStdString());
  return q;
}

QStringList column(const QSqlDatabase& db, const QString& sql) {
  QSqlQuery q = run(db, sql);
  QStringList values;
  while (q.next())
    values << q.value(0).toString();
  return values;
}

// What a test database is made of: the tables, their indexes, and what an upgraded
// database holds besides (the kept figures of the order list, their routines and triggers).
const char* const kScripts[] = {"db/schema.sql", "db/indexes.sql", "db/upgrade.sql"};

// Named after the scripts' contents, so that an edited schema gets a template of its own.
QString templateName() {
  QCryptographicHash hash(QCryptographicHash::Sha1);
  for (const char* script : kScripts) {
    QFile file(sourcePath(QString::fromLatin1(script)));
    if (!file.open(QIODevice::ReadOnly))
      throw std::runtime_error("cannot read " + file.fileName().toStdString());
    hash.addData(file.readAll());
  }
  return QStringLiteral("t_") + QString::fromLatin1(hash.result().toHex().left(10));
}

bool getLock(const QSqlDatabase& db, const QString& name, int seconds) {
  QSqlQuery q = run(db, QStringLiteral("SELECT GET_LOCK('%1', %2)").arg(name).arg(seconds));
  return q.next() && q.value(0).toInt() == 1;
}

QStringList tablesOf(const QSqlDatabase& db, const QString& database) {
  return column(db, QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = '%1'"
                                   " ORDER BY TABLE_NAME")
                        .arg(database));
}

// Loads the template unless a complete one is there; the comment marks it complete.
void ensureTemplate(const QSqlDatabase& db, const QString& name) {
  if (!getLock(db, name, 300))
    throw std::runtime_error("another test process kept the template database " + name.toStdString() + " locked");
  const QStringList comment = column(
      db, QStringLiteral("SELECT SCHEMA_COMMENT FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = '%1'").arg(name));
  if (comment != QStringList{QStringLiteral("complete")}) {
    run(db, QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name));
    run(db, QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci").arg(name));
    run(db, QStringLiteral("USE `%1`").arg(name));
    for (const char* script : kScripts)
      runSqlScript(db, sourcePath(QString::fromLatin1(script)));
    run(db, QStringLiteral("ALTER DATABASE `%1` COMMENT 'complete'").arg(name));
  }
  run(db, QStringLiteral("DO RELEASE_LOCK('%1')").arg(name));
}

// The template's routines and triggers, made again in the slot once its rows are gone: a
// table copy takes neither, and the triggers must not fire while the slot is emptied.
void copyRoutinesAndTriggers(const QSqlDatabase& db, const QString& templateDb, const QString& slot) {
  run(db, QStringLiteral("USE `%1`").arg(slot));
  for (const QString& routine : column(db, QStringLiteral("SELECT ROUTINE_NAME FROM information_schema.ROUTINES"
                                                          " WHERE ROUTINE_SCHEMA = '%1' AND ROUTINE_TYPE = 'PROCEDURE'")
                                               .arg(templateDb))) {
    QSqlQuery definition = run(db, QStringLiteral("SHOW CREATE PROCEDURE `%1`.`%2`").arg(templateDb, routine));
    definition.next();
    run(db, QStringLiteral("DROP PROCEDURE IF EXISTS `%1`").arg(routine));
    run(db, definition.value(2).toString());
  }
  for (const QString& trigger : column(db, QStringLiteral("SELECT TRIGGER_NAME FROM information_schema.TRIGGERS"
                                                          " WHERE TRIGGER_SCHEMA = '%1'")
                                               .arg(templateDb))) {
    QSqlQuery definition = run(db, QStringLiteral("SHOW CREATE TRIGGER `%1`.`%2`").arg(templateDb, trigger));
    definition.next();
    run(db, definition.value(2).toString());
  }
}

// Makes the slot a fresh copy of the template, whatever its last holder left in it.
void prepareSlot(const QSqlDatabase& db, const QString& slot, const QString& templateDb) {
  run(db, QStringLiteral("CREATE DATABASE IF NOT EXISTS `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci").arg(slot));
  QString pattern = slot;
  pattern.replace(u'_', QStringLiteral("!_"));
  for (const QString& beside : column(db, QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA"
                                                         " WHERE SCHEMA_NAME LIKE '%1!_%' ESCAPE '!'")
                                              .arg(pattern)))
    run(db, QStringLiteral("DROP DATABASE `%1`").arg(beside));
  // A trigger a test left behind would fire on the next holder's rows.
  for (const QString& trigger : column(db, QStringLiteral("SELECT TRIGGER_NAME FROM information_schema.TRIGGERS"
                                                          " WHERE TRIGGER_SCHEMA = '%1'")
                                               .arg(slot)))
    run(db, QStringLiteral("DROP TRIGGER `%1`.`%2`").arg(slot, trigger));
  const QStringList wanted = tablesOf(db, templateDb);
  const QStringList slotTables = tablesOf(db, slot);
  const QSet<QString> present(slotTables.cbegin(), slotTables.cend());
  for (const QString& table : present)
    if (!wanted.contains(table))
      run(db, QStringLiteral("DROP TABLE `%1`.`%2`").arg(slot, table));
  for (const QString& table : wanted) {
    if (!present.contains(table))
      run(db, QStringLiteral("CREATE TABLE `%1`.`%2` LIKE `%3`.`%2`").arg(slot, table, templateDb));
    else
      run(db, QStringLiteral("DELETE FROM `%1`.`%2`").arg(slot, table));
  }
  for (const QString& table :
       column(db, QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES"
                                 " WHERE TABLE_SCHEMA = '%1' AND AUTO_INCREMENT > 1")
                      .arg(slot)))
    run(db, QStringLiteral("ALTER TABLE `%1`.`%2` AUTO_INCREMENT = 1").arg(slot, table));
  copyRoutinesAndTriggers(db, templateDb, slot);
}

QString claimSlot() {
  const QSqlDatabase db = connectToDatabase(kSlotConnection, QString(), mariaDbServer());
  const QString templateDb = templateName();
  ensureTemplate(db, templateDb);
  for (int number = 0;; ++number) {
    const QString slot = QStringLiteral("%1_%2").arg(templateDb).arg(number);
    if (getLock(db, slot, 0)) {
      // On a cluster the dictionary reads may lose to another node's DDL; they only read
      // and empty the slot, so they are simply run again.
      for (int attempt = 1;; ++attempt) {
        try {
          prepareSlot(db, slot, templateDb);
          return slot;
        } catch (const std::runtime_error& e) {
          if (attempt == 5 || !QString::fromUtf8(e.what()).contains(QStringLiteral("Deadlock")))
            throw;
        }
      }
    }
  }
}

}  // namespace

QSqlDatabase connectToDatabase(const QString& connectionName, const QString& database, const MariaDbServer& server) {
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connectionName);
  db.setHostName(server.host);
  db.setPort(server.port);
  db.setUserName(server.user);
  db.setPassword(server.password);
  db.setDatabaseName(database);
  readNumbersAsDoubles(db);
  if (!db.open())
    throw std::runtime_error("cannot connect to MariaDB on port " +
                             std::to_string(server.port) + ": " + db.lastError().text().toStdString());
  if (server.syncWait) {
    // Reads (1), and also the fixtures' updates and deletes (2), inserts (4) and SHOW
    // statements (8), wait for what the other nodes wrote: a test empties and checks its
    // tables on one node, and asks the module's node about tables it changed on the other.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SET SESSION wsrep_sync_wait = 15")))
      throw std::runtime_error("cannot wait for the cluster: " + q.lastError().text().toStdString());
  }
  return db;
}

TestDatabase::TestDatabase() : name_(claimSlot()), db_(kConnection) { connectToDatabase(kConnection, name_, mariaDbServer()); }

TestDatabase& TestDatabase::instance() {
  if (!claimed)
    claimed.reset(new TestDatabase());
  return *claimed;
}

void TestDatabase::releaseIfClaimed() {
  if (!claimed)
    return;
  claimed.reset();
  QSqlDatabase::removeDatabase(kConnection);
  QSqlDatabase::database(kSlotConnection, false).close();  // gives the slot's lock back
  QSqlDatabase::removeDatabase(kSlotConnection);
}

void TestDatabase::empty(std::initializer_list<const char*> tables) const {
  for (const char* table : tables)
    run(db_.connection(), QStringLiteral("DELETE FROM `%1`").arg(QString::fromLatin1(table)));
}

QSqlDatabase TestDatabase::openAnotherConnection(const QString& connectionName) const {
  return connectToDatabase(connectionName, name_, mariaDbServer());
}

QSqlDatabase TestDatabase::openConnectionOn(const QString& connectionName, const MariaDbServer& server) const {
  return connectToDatabase(connectionName, name_, server);
}

Db moduleTestDb() {
  if (!QSqlDatabase::database(kModuleConnection, false).isOpen())
    TestDatabase::instance().openConnectionOn(kModuleConnection, moduleServer());
  return moduleDb();
}
