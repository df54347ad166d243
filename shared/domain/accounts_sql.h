#pragma once

#include <QString>

class Db;

// The two accounting tables documents, payables and receivables are posted to.
enum class AccountTable { ChartOfAccounts, CostCentre };

// The description of the account or cost centre with this code; empty when there is none.
QString accountDescription(const Db& db, AccountTable table, const QString& code);
// Only accounts of class D or A may be posted to; empty otherwise.
QString postingAccountDescription(const Db& db, AccountTable table, const QString& code);
// Marked "X" in `bcpr`: no new posting may use it.
bool accountBlocked(const Db& db, AccountTable table, const QString& code);

// The description of the bank account; empty when there is none.
QString bankAccountDescription(const Db& db, int code);
