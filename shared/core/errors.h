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
