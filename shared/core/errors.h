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

// A failed database statement, carrying the driver's message.
class DbError : public AppError {
public:
  using AppError::AppError;
};

// The connection to the database server was lost, so the statement did not run. The
// connection has been tried again once; what the user did must be done again.
class ConnectionLost : public DbError {
public:
  using DbError::DbError;
};
