/*
 * Lays out the commission report from a flat list of lines that is already in order.
 * commissionReport cuts the list into runs of one representative and, inside each, runs of one
 * invoice, and adds a header band, a band per line and a sum band. The bands made here copy what
 * they draw, so they do not depend on the list afterwards. They share two sets of columns: figures
 * are handed over with hold while the bands are built, and the cells' places are asked for when a
 * band draws.
 */
#include "reports/commission_report.h"

#include "reports/report_bands.h"
#include "shared/core/numbers.h"

#include <algorithm>

namespace {

using Style = ReportCanvas::Style;
using Lines = std::vector<CommissionLine>;
using Iterator = Lines::const_iterator;

constexpr double kWidth = 287;  // landscape A4 inside 5 mm margins
constexpr double kRow = 5;

const Style kNumber{.alignment = Qt::AlignRight | Qt::AlignVCenter};
const Style kTitle{.bold = true, .background = kReportSilver};
const Style kNumberTitle{.bold = true, .alignment = Qt::AlignRight | Qt::AlignVCenter, .background = kReportSilver};
const Style kTotal{.bold = true, .alignment = Qt::AlignRight | Qt::AlignVCenter};

// The first column, a code and a name, holds text; the others figures.
struct Column {
  const char* title;
  double left, width;
};
// Each left is the sum of the widths before it, and the last column ends at 253 + 34 = 287, the
// page width, so a changed width moves the columns after it. Columns 1 to 7 follow the order of
// the values in invoiceHeader.
constexpr Column kInvoiceColumns[] = {{"Cliente", 0, 100},     {"Data NFe", 100, 25},    {"Serie", 125, 15},
                                      {"Nota", 140, 20},       {"Data Pedido", 160, 25}, {"D. em aberto", 185, 34},
                                      {"D. Pagas", 219, 34},   {"D. Total", 253, 34}};
constexpr Column kLineColumns[] = {{"Produto", 0, 120},  {"Quantidade", 120, 25}, {"Valor Unit.", 145, 25},
                                   {"Desconto", 170, 25}, {"Total", 195, 30},      {"Comissão", 225, 25},
                                   {"Total Comissão", 250, 37}};
// Indexes from zero into kLineColumns, for "Total" and "Total Comissão"; they have to follow when
// a column is added or moved there.
constexpr size_t kTotalColumn = 4, kCommissionColumn = 6;
constexpr double kProductNameLeft = 20, kClientNameLeft = 30;

using Columns = std::shared_ptr<ReportColumns>;
template <size_t N>
Columns columnsOf(const Column (&columns)[N]) {
  std::vector<ReportColumns::Column> places;
  for (size_t i = 0; i < N; ++i)
    places.push_back({columns[i].left, columns[i].width, i == 0});
  return std::make_shared<ReportColumns>(std::move(places));
}

// The invoices' columns and their lines' columns, shared by every band of the report.
struct Tables {
  // Shared pointers: a lambda that copies a Tables keeps the columns alive and also sees the
  // figures that later bands hold.
  Columns invoices = columnsOf(kInvoiceColumns), lines = columnsOf(kLineColumns);
};

QRectF cell(const Columns& columns, size_t i, double top = 0) { return columns->cell(i, top, kRow); }

// The code at the left of the first column, the name in the rest of it.
std::pair<QRectF, QRectF> codeAndName(const Columns& columns, double codeWidth, double top) {
  const QRectF whole = cell(columns, 0, top);
  return {QRectF(whole.left(), top, codeWidth, kRow), whole.adjusted(codeWidth, 0, 0, 0)};
}

// An invalid date gives an empty text, so its cell stays blank.
QString date(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

ReportBand representativeHeader(const CommissionLine& line) {
  return groupHeader(kRow + 2, [line](ReportCanvas& c) {
    c.text({0, 1, kWidth, kRow},
           QStringLiteral("Representante ") + line.Codigorepresentante + QStringLiteral(" - ") + line.Nomerepresentante, kTitle);
  });
}

// The representative's group encloses the invoice's. representativeHeader passes no level and so
// relies on groupHeader's default.
constexpr int kRepresentativeLevel = 0, kInvoiceLevel = 1;

// The invoice's titles and values, then the titles of its lines.
ReportBand invoiceHeader(const CommissionLine& line, const Tables& tables) {
  // Seven values for columns 1 to 7; column 0, the client, is drawn apart. The last adds open and
  // paid: 300 open and 200 paid give 500.
  const QString values[] = {date(line.datanfe),          QString::number(line.Serie),
                            QString::number(line.nota),  date(line.datapedido),
                            formatMoney(line.duplicatas), formatMoney(line.duplicataspagas),
                            formatMoney(line.duplicatas + line.duplicataspagas)};
  for (size_t i = 0; i < std::size(values); ++i)
    tables.invoices->hold(i + 1, values[i], kNumber);
  // Three rows of 5 mm start at 1, 6 and 11 mm, which makes the 16 mm of the band.
  return groupHeader(3 * kRow + 1, [line, values, tables](ReportCanvas& c) {
    for (size_t i = 0; i < std::size(kInvoiceColumns); ++i)
      c.text(cell(tables.invoices, i, 1), QString::fromUtf8(kInvoiceColumns[i].title), i < 1 ? kTitle : kNumberTitle);
    const double top = kRow + 1;
    const auto [code, name] = codeAndName(tables.invoices, kClientNameLeft, top);
    c.text(code, line.Codigocliente);
    c.text(name, line.nomecliente);
    for (size_t i = 0; i < std::size(values); ++i)
      c.text(cell(tables.invoices, i + 1, top), values[i], kNumber);
    for (size_t i = 0; i < std::size(kLineColumns); ++i)
      c.text(cell(tables.lines, i, top + kRow), QString::fromUtf8(kLineColumns[i].title), i < 1 ? kTitle : kNumberTitle);
  }, kInvoiceLevel);
}

// An item the invoice does not hold earns nothing: it is marked and left out of the sums.
ReportBand lineBand(const CommissionLine& line, const Columns& columns) {
  // Stays empty for an item that is not invoiced, so nothing is held for it. With quantity 10,
  // price 5, discount 2 and 2.5 % commission, the total is 48 and the commission 1.20.
  QStringList cells;
  if (line.invoiced)
    cells = {formatMoney(line.qtd),      formatMoney(line.valorunitario),
             formatMoney(line.desconto), formatMoney(line.total()),
             formatNumber(line.comissao, 4, true) + QStringLiteral(" %"), formatMoney(line.commission())};
  for (qsizetype i = 0; i < cells.size(); ++i)
    columns->hold(size_t(i) + 1, cells[i], kNumber);
  return {kRow, [line, cells, columns](ReportCanvas& c, const BandContext&) {
            const auto [code, name] = codeAndName(columns, kProductNameLeft, 0);
            c.text(code, line.codigoproduto);
            c.text(name, line.nomeproduto);
            if (!line.invoiced) {
              // The mark takes the place of the quantity; the other figures of the row stay blank.
              c.text(cell(columns, 1), QString::fromUtf8("não faturado"), kNumber);
              return;
            }
            for (qsizetype i = 0; i < cells.size(); ++i)
              c.text(cell(columns, size_t(i) + 1), cells[i], kNumber);
          }};
}

// The labelled sums of the totals and of the commissions of the invoiced lines in
// [from, to), closing the group of that level.
ReportBand sums(const QString& label, Iterator from, Iterator to, int closesLevel, const Columns& columns) {
  // The sums add the unformatted values and format the result once. An empty range gives zeros.
  double total = 0, commission = 0;
  for (Iterator line = from; line != to; ++line)
    if (line->invoiced) {
      total += line->total();
      commission += line->commission();
    }
  columns->hold(kTotalColumn, formatMoney(total), kTotal);
  columns->hold(kCommissionColumn, formatMoney(commission), kTotal);
  ReportBand band{kRow + 2, [label, total, commission, columns](ReportCanvas& c, const BandContext&) {
                    // The label runs over columns 0 to 3 and is aligned right, so it ends beside
                    // the total.
                    c.text(columns->span(0, kTotalColumn - 1, 1, kRow), label, kTotal);
                    c.text(cell(columns, kTotalColumn, 1), formatMoney(total), kTotal);
                    c.text(cell(columns, kCommissionColumn, 1), formatMoney(commission), kTotal);
                  }};
  band.closesLevel = closesLevel;
  return band;
}

// The end of the run of lines from `from` that share its key.
template <class Key>
Iterator runEnd(Iterator from, Iterator end, Key key) {
  // Compares with the first line of the run, so a run from a valid line holds at least that line
  // and the callers' loops advance. When from equals end the key is not read. A key that comes
  // back after another one starts a new run, which is why the lines must be ordered.
  return std::find_if(from, end, [&](const CommissionLine& line) { return key(line) != key(*from); });
}

}  // namespace

Report commissionReport(const Lines& lines, const QString& titulo, const QString& period, const QDateTime& printedAt) {
  Report report;
  report.title = QStringLiteral("Relatorio de comissão");
  report.orientation = QPageLayout::Landscape;
  report.pageHeader = listPageHeader(report.title, titulo, kWidth, printedAt);
  report.body.push_back({kRow + 1, [period](ReportCanvas& c, const BandContext&) {
                           c.text({0, 0, kWidth, kRow}, period, {.bold = true});
                         }});
  const auto representative = [](const CommissionLine& l) { return l.Codigorepresentante; };
  // Number and series together: invoice 120 of series 1 and invoice 120 of series 2 are two
  // groups.
  const auto invoice = [](const CommissionLine& l) { return std::pair(l.nota, l.Serie); };
  const Tables tables;
  for (Iterator rep = lines.begin(); rep != lines.end();) {
    const Iterator repEnd = runEnd(rep, lines.end(), representative);
    report.body.push_back(representativeHeader(*rep));
    for (Iterator nfe = rep; nfe != repEnd;) {
      // Bounded by repEnd, so equal invoice keys on both sides of a change of representative are
      // not joined.
      const Iterator nfeEnd = runEnd(nfe, repEnd, invoice);
      report.body.push_back(invoiceHeader(*nfe, tables));
      for (Iterator line = nfe; line != nfeEnd; ++line)
        report.body.push_back(lineBand(*line, tables.lines));
      report.body.push_back(
          sums(QStringLiteral("Total da nota ") + QString::number(nfe->nota), nfe, nfeEnd, kInvoiceLevel, tables.lines));
      nfe = nfeEnd;
    }
    report.body.push_back(
        sums(QStringLiteral("Total do representante ") + rep->Codigorepresentante, rep, repEnd, kRepresentativeLevel,
             tables.lines));
    rep = repEnd;
  }
  // Added up from the lines again, not from the group sums; with no lines the report still ends
  // with a total of zero.
  report.body.push_back(sums(QStringLiteral("Total geral"), lines.begin(), lines.end(), kRepresentativeLevel, tables.lines));
  return report;
}
