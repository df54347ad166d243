#include "tests/support/conflicts.h"

#include "tests/support/services.h"
#include "tests/support/test_database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <stdexcept>

namespace {

const QString kCounterConnection = QStringLiteral("conflict_counter");

void run(const QSqlDatabase& db, const QString& sql) {
  QSqlQuery q(db);
  if (!q.exec(sql))
    throw std::runtime_error(sql.toStdString() + ": " + q.lastError().text().toStdString());
}

// A cluster copies no MyISAM rows to other nodes, so the count is kept on the node the
// module writes through, where the trigger reads it.
QSqlDatabase counterNode() {
  if (QSqlDatabase::contains(kCounterConnection))
    return QSqlDatabase::database(kCounterConnection);
  return TestDatabase::instance().openConnectionOn(kCounterConnection, moduleServer());
}

}  // namespace

InjectedConflicts::InjectedConflicts(const QString& table, const QString& event, int times, int error)
    : trigger_(QStringLiteral("conflict_on_%1_%2").arg(table, event.toLower())) {
  const QSqlDatabase db = testDb().connection();
  // MyISAM: the count survives the rollback of the statement that failed
  run(db, QStringLiteral("CREATE TABLE IF NOT EXISTS conflicts_left (n INT) ENGINE=MyISAM"));
  run(counterNode(), QStringLiteral("DELETE FROM conflicts_left"));
  run(counterNode(), QStringLiteral("INSERT INTO conflicts_left VALUES (%1)").arg(times));
  run(db, QStringLiteral("CREATE TRIGGER `%1` BEFORE %2 ON `%3` FOR EACH ROW BEGIN"
                         " IF (SELECT n FROM conflicts_left) > 0 THEN UPDATE conflicts_left SET n = n - 1;"
                         " SIGNAL SQLSTATE '40001' SET MYSQL_ERRNO = %4,"
                         " MESSAGE_TEXT = 'Deadlock found when trying to get lock; try restarting transaction';"
                         " END IF; END")
              .arg(trigger_, event, table)
              .arg(error));
  // Waits until the module's node has the trigger: applied there under a running statement
  // of the module, the change of the table would end that statement with a conflict of its own.
  run(counterNode(), QStringLiteral("SELECT 1 FROM conflicts_left"));
}

InjectedConflicts::~InjectedConflicts() {
  try {
    run(testDb().connection(), QStringLiteral("DROP TRIGGER IF EXISTS `%1`").arg(trigger_));
  } catch (const std::exception&) {
  }
}

int InjectedConflicts::left() const {
  QSqlQuery q(counterNode());
  if (!q.exec(QStringLiteral("SELECT n FROM conflicts_left")) || !q.next())
    return -1;
  return q.value(0).toInt();
}
