#pragma once

#include "reports/list_reports.h"

#include <QDateTime>
#include <QSqlRecord>
#include <vector>

class Db;

// Orders with their client, representative, carrier and transport type, by shipping date
// then order id; order dates from `from` to `to`, both days included.
std::vector<QSqlRecord> freightRows(const Db& db, const ListReportFilters& filters);

// One row per representative–client link, with the client's receivable figures as of
// `now`, by representative name then client name; only the filter's representative when set.
std::vector<QSqlRecord> clientAnalysisRows(const Db& db, const QString& representative, const QDateTime& now);
