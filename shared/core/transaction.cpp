#include "shared/core/transaction.h"

#include "shared/core/errors.h"

#include <QSqlError>

namespace {

QString describe(const QSqlError& error, const char* step) {
  const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
  return text.isEmpty() ? QStringLiteral("erro de banco de dados (%1)").arg(QLatin1String(step)) : text;
}

}  // namespace

Transaction::Transaction(const Db& db) : connection_(db.connection()) {
  if (!connection_.transaction())
    throw DbError(describe(connection_.lastError(), "transaction"));
}

Transaction::~Transaction() {
  if (open_)
    connection_.rollback();
}

void Transaction::commit() {
  if (!connection_.commit())
    throw DbError(describe(connection_.lastError(), "commit"));
  open_ = false;
}
