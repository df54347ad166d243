#pragma once

#include "shared/core/db.h"
#include "tests/support/services.h"
#include "tests/support/qt_printers.h"

#include <QString>
#include <initializer_list>

// The database of this test process, claimed on first use on the private server: a
// database of its own for as long as the process runs, holding the tables of
// db/schema.sql and db/indexes.sql and no rows. Since ctest runs every case in a process
// of its own, creating a database each time would cost more than most cases; so the
// databases are kept on the server and reused, each held by one process at a time and
// emptied when claimed (see test_database.cpp).
class TestDatabase {
public:
  static TestDatabase& instance();
  // Gives the database back if it was claimed; called once at the end of the program.
  static void releaseIfClaimed();

  const Db& db() const { return db_; }
  QString name() const { return name_; }
  // Deletes every row of the given tables, so a test starts from what it inserts.
  void empty(std::initializer_list<const char*> tables) const;
  // A second connection to the same database, as another user's session would have.
  QSqlDatabase openAnotherConnection(const QString& connectionName) const;
  // The same on the given server, such as another node of a cluster.
  QSqlDatabase openConnectionOn(const QString& connectionName, const MariaDbServer& server) const;

private:
  TestDatabase();
  QString name_;
  Db db_;
};

// A connection of its own to `database` (none when empty) on the server; on a cluster its
// reads and writes wait for what the other nodes committed. Throws when it cannot open.
QSqlDatabase connectToDatabase(const QString& connectionName, const QString& database, const MariaDbServer& server);

inline const Db& testDb() { return TestDatabase::instance().db(); }

// Opens the module's own connection (the one the main window owns in the module) on the
// test database, for windows tested without the main window; answers it.
Db moduleTestDb();
