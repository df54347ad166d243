/*
 * Ties a database transaction to an object's lifetime: construction begins it, and destruction
 * rolls it back unless commit succeeded before.
 */
#include "shared/core/transaction.h"

#include "shared/core/errors.h"

#include <QSqlError>

Transaction::Transaction(const Db& db) : connection_(usableConnection(db.connection())) {
  if (!connection_.transaction())
    throwDbFailure(connection_, connection_.lastError());
}

Transaction::~Transaction() {
  if (open_)
    connection_.rollback();
}

void Transaction::commit() {
  if (!connection_.commit())
    throwDbFailure(connection_, connection_.lastError());
  open_ = false;
}
