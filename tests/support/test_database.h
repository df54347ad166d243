#pragma once

#include "shared/core/db.h"
#include "tests/support/qt_printers.h"

#include <QString>
#include <initializer_list>

// The database of this test program: created on first use from db/schema.sql and
// db/indexes.sql on the private server, dropped when the program ends.
class TestDatabase {
public:
  static TestDatabase& instance();
  // Drops the database if it was created; called once at the end of the program.
  static void dropIfCreated();

  const Db& db() const { return db_; }
  QString name() const { return name_; }
  // Deletes every row of the given tables, so a test starts from what it inserts.
  void empty(std::initializer_list<const char*> tables) const;
  // A second connection to the same database, as another user's session would have.
  QSqlDatabase openAnotherConnection(const QString& connectionName) const;

private:
  TestDatabase();
  QString name_;
  Db db_;
};

inline const Db& testDb() { return TestDatabase::instance().db(); }

// Opens the module's own connection (the one the main window owns in the module) on the
// test database, for windows tested without the main window; answers it.
Db moduleTestDb();
