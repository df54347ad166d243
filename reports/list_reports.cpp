/*
 * Builds two reports from query rows, freight by shipping date and receivables by client, and
 * sends them to the preview or, for the clients, optionally to a spreadsheet. Each entry point
 * checks the permission, runs its query and turns the rows into a list of bands through
 * appendGrouped. Bands are closures that draw later, so they carry copies of their records. The
 * client bands also share one column layout, which collects the texts to fit while the bands are
 * built and is asked for positions only when they draw.
 */
#include "reports/list_reports.h"

#include "platform/clock.h"
#include "platform/ui.h"
#include "reports/engine/report_preview.h"
#include "reports/list_reports_sql.h"
#include "reports/report_bands.h"
#include "shared/core/module_db.h"
#include "shared/core/numbers.h"
#include "shared/core/permission_codes.h"
#include "shared/core/permissions.h"
#include "shared/core/spreadsheet_export.h"
#include "shared/ui/window_registry.h"

#include <QDateTime>
#include <QFileInfo>
#include <functional>
#include <optional>

namespace {

using Style = ReportCanvas::Style;
using Rows = std::vector<QSqlRecord>;

constexpr double kLandscapeWidth = 287;  // A4 inside 5 mm margins
constexpr double kPortraitWidth = 200;
constexpr double kRow = 5;

const Style kBold{.bold = true};

QVariant value(const QSqlRecord& r, const char* column) { return r.value(QString::fromLatin1(column)); }
// A NULL number stays empty rather than reading as 0.
QString text(const QSqlRecord& r, const char* column) {
  const QVariant v = value(r, column);
  return v.isNull() ? QString() : v.toString();
}
// Unlike text and sheetNumber, a NULL amount prints as zero here.
QString money(const QSqlRecord& r, const char* column) { return formatMoney(value(r, column).toDouble()); }
// A NULL or invalid date gives an empty text.
QString date(const QSqlRecord& r, const char* column) {
  return value(r, column).toDate().toString(QStringLiteral("dd/MM/yyyy"));
}
// The separator is printed even when both parts are NULL, as for an order without a carrier.
QString party(const QSqlRecord& r, const char* code, const char* name) {
  return text(r, code) + QStringLiteral(" - ") + text(r, name);
}

// Tells the user about the refusal itself, so callers just return.
bool permitted() {
  if (hasPermission(windows().session().login.permi, permission::kShippingReports))
    return true;
  ui().message(kNoPermission);
  return false;
}

// A header band before every run of rows with the same key; the rows come ordered by it.
void appendGrouped(std::vector<ReportBand>& body, const Rows& rows, const std::function<QVariant(const QSqlRecord&)>& key,
                   const std::function<ReportBand(const QSqlRecord&)>& header,
                   const std::function<ReportBand(const QSqlRecord&)>& line) {
  // Empty until the first row, which keeps "no group yet" apart from a group whose key is null:
  // orders without a shipping date still get their header. Keys A, A, B give header A, two lines,
  // header B, one line. Rows not ordered by key would repeat a header.
  std::optional<QVariant> current;
  for (const QSqlRecord& row : rows) {
    const QVariant k = key(row);
    if (!current || *current != k) {
      body.push_back(header(row));
      current = k;
    }
    body.push_back(line(row));
  }
}

ReportBand shippingDateHeader(const QSqlRecord& order) {
  return groupHeader(7, [order](ReportCanvas& c) {
    c.text({0, 1, kLandscapeWidth, 5}, QStringLiteral("Data de Embarque: ") + date(order, "data_prog_embarque"),
           {.bold = true, .background = kReportSilver});
  });
}

// Two text rows of 5 mm and a rule at 11 mm fill the 12 mm band. The cells of each row add up to
// the landscape width: 30 + 40 + 100 + 97 + 20 = 287 and 110 + 90 + 25 + 62 = 287.
ReportBand freightOrder(const QSqlRecord& o) {
  return {12, [o](ReportCanvas& c, const BandContext&) {
            c.text({0, 0, 30, kRow}, QStringLiteral("Pedido: ") + text(o, "id"), kBold);
            c.text({30, 0, 40, kRow}, QStringLiteral("Data pedido:") + date(o, "data"));
            c.text({70, 0, 100, kRow}, QStringLiteral("Cliente: ") + party(o, "cliente", "rscliente"));
            c.text({170, 0, 97, kRow}, QStringLiteral("Representante: ") + party(o, "representacao", "rsrepresentante"));
            c.text({267, 0, 20, kRow}, QStringLiteral("St:") + text(o, "status"));
            c.text({0, kRow, 110, kRow}, QStringLiteral("Transportadora: ") + party(o, "fornecedor_frete", "rstransportadora"));
            c.text({110, kRow, 90, kRow},
                   QStringLiteral("Tipo trasporte: ") + party(o, "tipotransporte", "descricaotransporte"));
            c.text({200, kRow, 25, kRow}, text(o, "ciffob"));
            c.text({225, kRow, 62, kRow}, QStringLiteral("Valor do Frete:  ") + money(o, "valorfrete"));
            // A frame of zero height serves as the separating line.
            c.frame({0, 2 * kRow + 1, kLandscapeWidth, 0});
          }};
}

Report freightReport(const Rows& orders, const QDateTime& printedAt) {
  Report report;
  report.title = QStringLiteral("Programação de frete");
  report.orientation = QPageLayout::Landscape;
  report.pageHeader = listPageHeader(report.title, QString(), kLandscapeWidth, printedAt);
  // The key is cut down to the date, so orders planned for different times of one day share a
  // header.
  appendGrouped(
      report.body, orders, [](const QSqlRecord& o) { return QVariant(value(o, "data_prog_embarque").toDate()); },
      shippingDateHeader, freightOrder);
  return report;
}

// The client analysis columns: title, left edge and width in mm; "Cliente" spans code and name.
struct Column {
  const char* title;
  double left, width;
};
// Each left edge is the previous edge plus its width, and the last column ends at 172 + 28 = 200,
// the portrait width. Other functions address these columns by index, so a reordering has to be
// carried into clientLine and clientSummary.
constexpr Column kClientColumns[] = {{"Cliente", 0, 66},       {"Limite", 66, 18},         {"Dt.Ult.Compra", 84, 22},
                                     {"Vl.Ult.Comp", 106, 18}, {"Vl Rec.Aberto", 124, 22}, {"Comp.ult.6 meses", 146, 26},
                                     {"Vencido", 172, 28}};
// The code takes the first 25 mm of "Cliente" and the name the rest, 41 mm at the starting width.
constexpr double kClientNameLeft = 25;
const Style kSmall{.points = 7};
const Style kSmallNumber{.points = 7, .alignment = Qt::AlignRight | Qt::AlignVCenter};

// The columns every band of the analysis shares; "Cliente" gives room to the figures.
using Columns = std::shared_ptr<ReportColumns>;
// Only the first column is flagged as the one that may give up width. The layout is handed out as
// a shared pointer because the bands keep using it after the report has been built.
Columns clientColumns() {
  std::vector<ReportColumns::Column> places;
  for (size_t i = 0; i < std::size(kClientColumns); ++i)
    places.push_back({kClientColumns[i].left, kClientColumns[i].width, i == 0});
  return std::make_shared<ReportColumns>(std::move(places));
}

ReportBand representativeHeader(const QSqlRecord& link, const Columns& columns) {
  // The cell is computed while drawing, not here: later lines and the summary still register their
  // texts, and a place taken now could miss the widths they need.
  const auto column = [columns](size_t i, double top) { return columns->cell(i, top, kRow); };
  // The height is a 1 mm gap, the name row from 1 to 6 mm and the title row from 6 to 11 mm.
  return groupHeader(2 * kRow + 1, [link, column](ReportCanvas& c) {
    c.text({0, 1, kPortraitWidth, kRow}, party(link, "cnpjrepresentante", "rsrepresentante"),
           {.bold = true, .background = kReportSilver});
    for (size_t i = 0; i < std::size(kClientColumns); ++i) {
      // The client title is left-aligned like the names below it, the others right-aligned like
      // their figures.
      Style title = i == 0 ? kSmall : kSmallNumber;
      title.bold = true;
      c.text(column(i, kRow + 1), QString::fromUtf8(kClientColumns[i].title), title);
    }
  });
}

ReportBand clientLine(const QSqlRecord& link, const Columns& columns) {
  // Listed in column order without "Cliente", hence the i + 1 below: cells[0], the limit, goes to
  // column 1 and cells[5], the overdue sum, to column 6.
  const QString cells[] = {money(link, "limite"),           date(link, "dataemi"),
                           money(link, "valorultimacompra"), money(link, "valortotalemaberto"),
                           money(link, "valorultimos6meses"), money(link, "valortotalvencido")};
  // Registered while the band is built, so the layout knows every line's figures before the first
  // one is drawn. The style goes along because the width of a text depends on its font.
  for (size_t i = 0; i < std::size(cells); ++i)
    columns->hold(i + 1, cells[i], kSmallNumber);
  return {kRow, [link, cells, columns](ReportCanvas& c, const BandContext&) {
            const QRectF client = columns->cell(0, 0, kRow);
            c.text({client.left(), 0, kClientNameLeft, kRow}, text(link, "cnpjcliente"), kSmall);
            // Only the left edge moves. If the client column shrinks, the name loses the room and
            // the code keeps its 25 mm.
            c.text(client.adjusted(kClientNameLeft, 0, 0, 0), text(link, "rsclinete"), kSmall);
            for (size_t i = 0; i < std::size(cells); ++i)
              c.text(columns->cell(i + 1, 0, kRow), cells[i], kSmallNumber);
          }};
}

ReportBand clientSummary(const Rows& links, const Columns& columns) {
  // A client without receivables has NULL sums, which convert to 0 and leave the totals unchanged.
  double open = 0, overdue = 0;
  for (const QSqlRecord& link : links) {
    open += value(link, "valortotalemaberto").toDouble();
    overdue += value(link, "valortotalvencido").toDouble();
  }
  Style total = kSmallNumber;
  total.bold = true;
  // Columns 4 and 6 are the open and overdue amounts. The totals are registered too, since they
  // are bold and can be wider than the figures above them.
  columns->hold(4, formatMoney(open), total);
  columns->hold(6, formatMoney(overdue), total);
  ReportBand band{kRow + 2, [open, overdue, total, columns](ReportCanvas& c, const BandContext&) {
                    c.text(columns->cell(4, 1, kRow), formatMoney(open), total);
                    c.text(columns->cell(6, 1, kRow), formatMoney(overdue), total);
                  }};
  // The sums of every representative: none of them is repeated above these.
  band.leavesLevel = 0;
  return band;
}

Report clientAnalysisReport(const Rows& links, const QDateTime& printedAt) {
  Report report;
  report.title = QStringLiteral("Analítico por cliente");
  report.pageHeader = listPageHeader(report.title, QString(), kPortraitWidth, printedAt);
  // Headers, lines and summary must all get this same object, or their columns would not line up.
  const Columns columns = clientColumns();
  appendGrouped(
      report.body, links, [](const QSqlRecord& l) { return value(l, "cnpjrepresentante"); },
      [&](const QSqlRecord& l) { return representativeHeader(l, columns); },
      [&](const QSqlRecord& l) { return clientLine(l, columns); });
  report.body.push_back(clientSummary(links, columns));
  return report;
}

// Spreadsheet fields as the user's locale writes them; NULL stays empty.
QString sheetNumber(const QSqlRecord& r, const char* column) {
  const QVariant v = value(r, column);
  return v.isNull() ? QString() : floatText(v.toDouble());
}

// One flat line per link, with the representative repeated and no group header or total. The
// fields must stay in the order of the ten titles.
std::vector<QStringList> clientAnalysisSheet(const Rows& links) {
  std::vector<QStringList> lines{{QStringLiteral("Cnpj Representante"), QStringLiteral("Razão social Representante"),
                                  QStringLiteral("Cnpj Cliente"), QStringLiteral("Razão social"), QStringLiteral("Limite"),
                                  QStringLiteral("Data Ultima compra"), QStringLiteral("Valor Ultima Compra"),
                                  QStringLiteral("Valor total em Aberto"), QStringLiteral("Valor Ultima meses"),
                                  QStringLiteral("Valor Vencido")}};
  for (const QSqlRecord& l : links)
    lines.push_back({text(l, "cnpjrepresentante"), text(l, "rsrepresentante"), text(l, "cnpjcliente"), text(l, "rsclinete"),
                     sheetNumber(l, "limite"), date(l, "dataemi"), sheetNumber(l, "valorultimacompra"),
                     sheetNumber(l, "valortotalemaberto"), sheetNumber(l, "valorultimos6meses"),
                     sheetNumber(l, "valortotalvencido")});
  return lines;
}

}  // namespace

void printFreightReport(const ListReportFilters& filters, QWidget* parent) {
  if (!permitted())
    return;
  previewReport(freightReport(freightRows(moduleDb(), filters), currentClock().now()), parent);
}

void analyseClients(const ListReportFilters& filters, QWidget* parent) {
  if (!permitted())
    return;
  // One instant serves both the query's date limits and the printed time, so the figures match the
  // moment shown on the page.
  const QDateTime now = currentClock().now();
  const Rows links = clientAnalysisRows(moduleDb(), filters.representative, now);
  // The rows are already read at this point, so preview and spreadsheet start from the same data.
  if (!ui().question(QStringLiteral("Deseja Salva para excel ?"), QString())) {
    previewReport(clientAnalysisReport(links, now), parent);
    return;
  }
  // An empty name ends the action with no file and no message.
  const QString name = ui().saveFileName(QString(), QString(), QString()).trimmed();
  if (name.isEmpty())
    return;
  writeSpreadsheet(name, clientAnalysisSheet(links));
  // The message adds the extension to the name given: "clientes" is reported as clientes.csv, with
  // its full path.
  ui().message(QStringLiteral("Arquivo Salvo em ") + QFileInfo(name + QStringLiteral(".csv")).absoluteFilePath());
}
