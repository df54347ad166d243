/*
 * Builds the order log as a report of one page header and one body band per log line, and opens it
 * in the preview. A single column table drives the headings, the height measurement and the
 * drawing, so the three stay aligned. Bands are drawn after these functions return, so their
 * lambdas hold copies of what they draw.
 */
#include "reports/order_log_report.h"

#include "platform/clock.h"
#include "reports/engine/report_preview.h"
#include "reports/report_bands.h"

namespace {

using Style = ReportCanvas::Style;

constexpr double kWidth = 200;  // A4 portrait inside 5 mm margins
constexpr double kLine = 5;
const Style kBold{.bold = true};

struct Column {
  const char* title;
  double left, width;
  // Pointer to the member of the log line that the column prints.
  QString OrderLogLine::*field;
};
// Each left is the previous left plus width, and the last column ends at 140 + 60 = 200, which is
// kWidth; changing one width means shifting the columns after it.
const Column kColumns[] = {{"Documento", 0, 20, &OrderLogLine::documento},
                           {"Data", 20, 38, &OrderLogLine::data},
                           {"Tipo", 58, 48, &OrderLogLine::tipo},
                           {"Usuario", 106, 34, &OrderLogLine::usuario},
                           {"Descrição", 140, 60, &OrderLogLine::descricao}};

ReportBand pageHeader(const QDateTime& printedAt) {
  const ReportBand top = listPageHeader(QStringLiteral("Log a Pagar"), QString(), kWidth, printedAt);
  // The extra 1 leaves room for the rule, drawn halfway into it.
  return {top.height + kLine + 1, [top](ReportCanvas& c, const BandContext& page) {
            top.draw(c, page);
            for (const Column& column : kColumns)
              c.text({column.left, top.height, column.width, kLine}, QString::fromUtf8(column.title), kBold);
            c.line({0, top.height + kLine + 0.5, kWidth, top.height + kLine + 0.5});
          }};
}

// A long description or kind wraps, and the line grows with it.
ReportBand logLine(const OrderLogLine& line) {
  // Starts at one line, so a row of empty fields keeps its place.
  double height = kLine;
  for (const Column& column : kColumns)
    height = qMax(height, ReportCanvas::wrappedHeight(line.*column.field, column.width, kLine, kBold));
  return {height, [line, height](ReportCanvas& c, const BandContext&) {
            for (const Column& column : kColumns)
              c.wrapped({column.left, 0, column.width, height}, line.*column.field, kLine, kBold);
          }};
}

}  // namespace

Report orderLogReport(const std::vector<OrderLogLine>& lines, const QDateTime& printedAt) {
  Report report;
  report.title = QStringLiteral("Log a Pagar");
  report.pageHeader = pageHeader(printedAt);
  for (const OrderLogLine& line : lines)
    report.body.push_back(logLine(line));
  return report;
}

void printOrderLog(const std::vector<OrderLogLine>& lines, QWidget* parent) {
  previewReport(orderLogReport(lines, currentClock().now()), parent);
}
