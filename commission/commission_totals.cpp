/*
 * Adds an order's commission at its first row only: two invoice rows of 25 for one order total 25.
 */
#include "commission/commission_totals.h"

#include <QSet>

CommissionTotals commissionTotals(const std::vector<CommissionRow>& rows) {
  CommissionTotals totals;
  QSet<qint64> counted;
  for (const CommissionRow& row : rows) {
    if (!counted.contains(row.order))
      totals.total += row.commission;
    counted.insert(row.order);
    totals.notes += QStringLiteral(" , ") + row.nota;
  }
  return totals;
}
