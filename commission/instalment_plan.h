#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The commission's instalments: planned from a total, corrected by hand, checked against
// the total before they become payables.
struct PlannedInstalment {
  int seq = 0;
  QDate date;
  QString value;  // as the grid shows it: thousands separators, two decimals
};

// The refusal of a plan request; none when the count, the days and the total are usable.
std::optional<QString> instalmentRequestRefusal(int count, int days, double total);

// Instalment k falls k × days after the base date; every instalment shows the same
// rounded share, so the cents left over are for the user to place.
std::vector<PlannedInstalment> instalmentPlan(const QDate& base, int count, int days, double total);

// The grid's values summed as plain decimals; a value that does not read counts as 0.
double instalmentSum(const QStringList& values);

// The instalments must add up to the total as both are shown, to the cent.
bool instalmentsMatchTotal(double total, const QStringList& values);

// A grid value as the payable stores it; 0 when it does not read.
double instalmentValue(const QString& value);

// "2/3": this instalment of the last one.
QString instalmentNumber(int seq, int last);

// Two-digit year and month of the base date ("23/01").
QString commissionCompetence(const QDate& base);

// Local time to the millisecond, "C" and a random number: the prefix of the batch's
// document numbers.
QString batchKey(const QDateTime& now, int random);
