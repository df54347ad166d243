#pragma once

#include <QString>
#include <vector>

// One row of the commission query: an order and one of its authorised invoices.
struct CommissionRow {
  qint64 order = 0;
  double commission = 0;  // 0 when the order yields no value
  QString nota;
};

struct CommissionTotals {
  double total = 0;
  QString notes;  // " , " before every invoice number
};

// An order listed once per invoice still earns its commission once.
CommissionTotals commissionTotals(const std::vector<CommissionRow>& rows);
