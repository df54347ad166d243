#pragma once

#include <QDate>
#include <QString>

// Cuts year, month and day out of a date text and puts them together again:
// compact input is yyyymmdd or yymmdd; otherwise yyyy?mm?dd, or dd/mm/yy and dd/mm/yyyy
// (with "/" or "-" as the third character). Compact output is yyyymmdd; otherwise style 1
// is dd/mm/yyyy, style 2 yyyy/mm/dd and any other style yyyy-mm-dd. The date is not
// validated: a part that cannot be cut out stays empty.
QString convertDate(const QString& text, bool compactInput, bool compactOutput, int style);

// Days an open instalment may be late before it counts as overdue: 3 on a Monday (the
// weekend), 2 on a Sunday, 1 otherwise.
int graceDays(const QDate& today);
