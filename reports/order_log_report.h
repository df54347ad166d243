#pragma once

#include "reports/engine/report.h"
#include "shared/ui/module_routes.h"

#include <QDateTime>

class QWidget;

// "Log a Pagar": the order log rows the log window lists, one bold line each.
Report orderLogReport(const std::vector<OrderLogLine>& lines, const QDateTime& printedAt);
void printOrderLog(const std::vector<OrderLogLine>& lines, QWidget* parent);
