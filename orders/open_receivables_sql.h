#pragma once

#include "shared/core/db.h"

// The open receivables of a client and of every client associated with it, in either
// direction: due date, amount, invoice, issue date and the days between them; by due date.
SqlQuery openReceivables(const Db& db, const QString& client);
