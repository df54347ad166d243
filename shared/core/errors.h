#pragma once

#include <QString>
#include <stdexcept>

// An error that ends the current action and is shown to the user in the error box.
class AppError : public std::runtime_error {
public:
  explicit AppError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
  const QString& text() const { return text_; }

private:
  QString text_;
};

// A failed database statement, carrying the driver's message and the server's error
// code (0 when the failure did not come from the server).
class DbError : public AppError {
public:
  explicit DbError(const QString& text, int serverCode = 0) : AppError(text), serverCode_(serverCode) {}
  int serverCode() const { return serverCode_; }

private:
  int serverCode_;
};

// The statement or the transaction lost to another one (deadlock 1213, lock wait 1205;
// on a Galera cluster also a failed certification at commit). The transaction was rolled
// back whole; running it again may succeed.
class DbConflict : public DbError {
public:
  using DbError::DbError;
};

// The connection to the database server was lost under the statement, which is never run
// again; the message tells whether it may still have been done (a commit cut while the
// server had it). The connection has been tried again once.
class ConnectionLost : public DbError {
public:
  using DbError::DbError;
};
