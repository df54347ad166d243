/*
 * Begin, commit and rollback all act on the one connection taken at construction.
 */
#include "shared/core/transaction.h"

Transaction::Transaction(const Db& db) : connection_(usableConnection(db.connection())) {
  beginTransactionOn(connection_);
}

Transaction::~Transaction() { rollBackUnlessCommitted(connection_); }

void Transaction::commit() { commitTransactionOn(connection_); }
