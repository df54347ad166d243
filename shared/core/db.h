#pragma once

#include "shared/core/errors.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <vector>

class QSqlError;

struct SessionSettings;

// The session settings a connection gets each time it is opened, also when a lost one is
// opened again: a server forgets them with the session.
void setSessionSettings(const QString& connectionName, const SessionSettings& settings);
// Opens the connection and applies its session settings; false when either fails.
bool openSession(QSqlDatabase connection);

// How long an action waits for the database server before it gives up: to connect, and
// for each read or write of a statement; so a server that stops answering holds a window
// about this long.
constexpr int kServerWaitSeconds = 10;
// The client library's options for those waits.
QString serverWaitOptions();

// Whether a failed statement may have written had the server run it: a write of its own or
// a commit, as opposed to a read or a statement inside a transaction, which goes with it.
enum class Written { No, Maybe };

// Throws the error of a failed statement or transaction step on the connection: a lost
// connection is opened again once with the same settings and reported as ConnectionLost,
// whether or not it came back, since the statement itself is never run again: one cut
// while the server had it may have written, and the user is told so. After `waitedMs` of
// the server's silence it is not opened at once but by the next action.
[[noreturn]] void throwDbFailure(QSqlDatabase connection, const QSqlError& error, qint64 waitedMs = 0,
                                 Written written = Written::No);

// What to tell the user of a connection that could not be made: that the server refused it
// for its limit of connections, or the user's, when it says so; else `otherwise`.
QString connectionFailureMessage(const QSqlError& error, const QString& otherwise);

// The connection, opened again when an earlier failure left it closed, or when the server
// or a proxy ended its session while it was idle (a node that went down, an idle time-out):
// nothing was sent on it, so the statement runs on the new session without a word. Throws
// ConnectionLost when it cannot be opened, and inside a transaction whose session was lost.
QSqlDatabase usableConnection(QSqlDatabase connection);

// The steps of a transaction on the connection (see Transaction): while it is open, no
// statement runs on a session other than the one it began on.
void beginTransactionOn(QSqlDatabase connection);
void commitTransactionOn(QSqlDatabase connection);
void rollBackUnlessCommitted(QSqlDatabase connection);

// A prepared statement with named parameters; every failure throws DbError with the
// driver's message, so callers never check return codes.
class SqlQuery {
public:
  SqlQuery(const QSqlDatabase& database, const QString& sql);

  // A text value is bound as text even when it is a null QString; pass QVariant() for NULL.
  SqlQuery& bind(const QString& name, const QVariant& value);
  SqlQuery& exec();
  bool next() { return query_.next(); }
  QVariant value(const QString& column) const { return query_.value(column); }
  int rowsAffected() const { return query_.numRowsAffected(); }
  QVariant lastInsertId() const { return query_.lastInsertId(); }
  // For consumers that work on a result as a whole (grids, the spreadsheet export).
  QSqlQuery& result() { return query_; }

private:
  QSqlDatabase connection_;
  QSqlQuery query_;
};

// Every remaining row of an executed query, for readers that need them all at once.
std::vector<QSqlRecord> allRows(SqlQuery& query);

// Runs a statement that re-checks in its WHERE what it was decided on once more when it
// lost to another transaction (DbConflict); a second loss reaches the caller.
template <class Statement>
auto retriedOnceOnConflict(Statement statement) {
  try {
    return statement();
  } catch (const DbConflict&) {
    return statement();
  }
}

// The same for an update that answers whether it applied: losing twice counts as not
// applied, as when another user changed the row first.
template <class Update>
bool appliedDespiteConflicts(Update update) {
  try {
    return retriedOnceOnConflict(update);
  } catch (const DbConflict&) {
    return false;
  }
}

// Makes the connection read DECIMAL and DOUBLE columns alike, as floating-point numbers.
void readNumbersAsDoubles(QSqlDatabase& connection);

// The module's one connection, shared by every window.
class Db {
public:
  explicit Db(const QString& connectionName) : connectionName_(connectionName) {}

  QSqlDatabase connection() const { return QSqlDatabase::database(connectionName_, false); }
  const QString& name() const { return connectionName_; }
  SqlQuery prepare(const QString& sql) const { return SqlQuery(connection(), sql); }

private:
  QString connectionName_;
};
