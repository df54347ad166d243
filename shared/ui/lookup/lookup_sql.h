#pragma once

#include "shared/core/db.h"

#include <QString>

// The statements of the lookup dialogs, one per dialog, prepared and bound. `text` is the
// trimmed search text; name searches find it anywhere, code searches at the start, and
// its %, _ and \ match literally.

// A `tipo` of two or more characters (a representative's CNPJ/CPF) lists only the
// suppliers or clients linked to him.
SqlQuery supplierSelection(const Db& db, const QString& text, const QString& tipo);
SqlQuery clientSelection(const Db& db, const QString& text, const QString& tipo);

// Orderable, active products by description or by the exact maker's code.
SqlQuery productSelection(const Db& db, const QString& text);

struct AccountSearch {
  QString text;
  bool byCode = false;  // the code starts with the text; otherwise the description holds it
  QString classLetter;  // debit/credit class, "D" or "C"
};
// Cost centres of exactly the class, or of both ("A").
SqlQuery costCentreSelection(const Db& db, const AccountSearch& search);
// Accounts whose class holds the letter ("DC" serves both), or of both ("A").
SqlQuery chartOfAccountsSelection(const Db& db, const AccountSearch& search);

SqlQuery userSelection(const Db& db, const QString& text);
SqlQuery freightTypeSelection(const Db& db, const QString& text);
SqlQuery bankAccountSelection(const Db& db, const QString& text);
