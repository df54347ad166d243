#pragma once

#include "reports/engine/report.h"

#include <QDateTime>

// Bands the module's list reports share.
inline const QColor kReportSilver(192, 192, 192);

// Logo `padraorel.jpg` and the title at the left, `titulo` under them when given; page
// "N - total" and the print time at the right.
ReportBand listPageHeader(const QString& title, const QString& titulo, double width, const QDateTime& printedAt);

// A group header that is drawn again at the top of a page its rows continue on; a nested
// group's header has a higher level.
ReportBand groupHeader(double height, std::function<void(ReportCanvas&)> draw, int level = 0);
