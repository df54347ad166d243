#pragma once

#include "reports/commission_report_rules.h"
#include "reports/engine/report.h"

#include <QDateTime>
#include <vector>

// "Relatorio de comissão", landscape A4: the lines grouped by representative, then by
// invoice, with the sums of totals and commissions per invoice, per representative and
// over all, and the days it covers under its title. The lines come ordered by
// representative and invoice.
Report commissionReport(const std::vector<CommissionLine>& lines, const QString& titulo, const QString& period,
                        const QDateTime& printedAt);
