#pragma once

#include "shared/domain/accounts_sql.h"

class QLabel;
class QLineEdit;

// The description of an account or cost centre follows its code as typed, read in the
// normalised form and only among the accounts that take postings.
void showPostingAccount(QLineEdit* code, QLabel* description, AccountTable table);
