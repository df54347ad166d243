#pragma once

#include "shared/core/db.h"

// A transaction on one connection that rolls back unless committed, so a statement that
// throws half way leaves none of the guarded statements behind.
class Transaction {
public:
  // Begins the transaction; throws DbError when the connection refuses.
  explicit Transaction(const Db& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // Throws DbError when the commit fails; the destructor then rolls back.
  void commit();

private:
  QSqlDatabase connection_;
};
