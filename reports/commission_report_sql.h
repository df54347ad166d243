#pragma once

#include "reports/commission_report_rules.h"

#include <QDate>
#include <optional>
#include <vector>

class Db;

struct CommissionFilter {
  QDate from, to;  // both excluded
  bool byOrderDate = false;  // the order's date instead of the invoice's
  std::optional<QString> representative;
};

// Every item line of the authorised, not cancelled invoices of the filter's orders, with
// the invoice's open and paid receivable sums, by representative and invoice number.
std::vector<CommissionLine> commissionLines(const Db& db, const CommissionFilter& filter);
