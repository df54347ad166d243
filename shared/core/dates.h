#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

// Cuts year, month and day out of a date text and puts them together again:
// compact input is yyyymmdd or yymmdd; otherwise yyyy?mm?dd, or dd/mm/yy and dd/mm/yyyy
// (with "/" or "-" as the third character). Compact output is yyyymmdd; otherwise style 1
// is dd/mm/yyyy, style 2 yyyy/mm/dd and any other style yyyy-mm-dd. The date is not
// validated: a part that cannot be cut out stays empty.
QString convertDate(const QString& text, bool compactInput, bool compactOutput, int style);

// The bounds of an inclusive day range as the database compares its DATETIME columns: the
// first day as a date (midnight, which no time zone can move: a local midnight that
// daylight saving skipped does not exist), and the last second of the last day, which
// also works for 31/12/9999.
QVariant rangeStart(const QDate& first);
QVariant rangeEnd(const QDate& last);

// Days an open instalment may be late before it counts as overdue: 3 on a Monday (the
// weekend), 2 on a Sunday, 1 otherwise.
int graceDays(const QDate& today);
