/*
 * Lays out an order as two landscape prints, a full one and a commission one, and shows them in a
 * preview. The print functions load the order's records and read the clock; a report builder then
 * makes the page header and the body bands in printing order, and the bands carry their data in
 * lambdas that draw later. Cells of the item and payment tables go through a shared column set:
 * their texts are held while the bands are built, and the lambdas ask the set for each cell's
 * place, so the bands must be complete before drawing starts. Values meet their columns by
 * position alone.
 */
#include "reports/order_print.h"

#include "platform/clock.h"
#include "reports/engine/report_preview.h"
#include "reports/order_print_sql.h"
#include "reports/report_bands.h"
#include "shared/core/module_db.h"
#include "shared/core/numbers.h"

#include <QDateTime>
#include <QDir>
#include <QSqlRecord>

namespace {

using Style = ReportCanvas::Style;

// 297 mm less 5 mm on each side. The last column of each table ends here too (262 + 25), so
// widening one column means narrowing another.
constexpr double kWidth = 287;  // landscape A4 inside 5 mm margins
// Height in mm of one line of a table or box; the band heights below are built from it, so a
// change has to be checked against the fixed tops and heights written as plain numbers.
constexpr double kRow = 5;

const Style kBold{.bold = true};
const Style kNumber{.alignment = Qt::AlignRight | Qt::AlignVCenter};
const Style kHeading{.bold = true, .frame = true};

// These three readers look a column up by name. A name the record does not have yields an invalid
// QVariant, hence an empty text or a zero and no error, so a column renamed in the query must be
// renamed here as well.
QString text(const QSqlRecord& r, const char* column) { return r.value(QString::fromLatin1(column)).toString(); }
double number(const QSqlRecord& r, const char* column) { return r.value(QString::fromLatin1(column)).toDouble(); }
QString date(const QSqlRecord& r, const char* column) {
  // A null date gives an invalid QDate, whose text is empty, so only the label is printed.
  return r.value(QString::fromLatin1(column)).toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// The discount belongs to the whole line, not to each unit: 10 units at 2.50 with a discount of 3
// give 22. Rows and sums both call this function, which keeps them in agreement.
double requestedNet(const QSqlRecord& item) {
  return number(item, "qtd") * number(item, "valorsolicitado") - number(item, "descontoitemsolicitado");
}
// The same reckoning on the authorised price and discount; the quantity is shared by both, as the
// item has only one.
double authorisedNet(const QSqlRecord& item) {
  return number(item, "qtd") * number(item, "valorautorizado") - number(item, "descontoitemautorizado");
}

QString discountKind(int code) {
  switch (code) {
  case 1: return QStringLiteral("Desc.ate venc.");
  case 2: return QStringLiteral("Desc.no total");
  // Code 0 lands here, and so does a null column, because QVariant::toInt turns it into 0.
  default: return QStringLiteral("Sem desconto");
  }
}

// The item columns: title, left edge and width in mm, and whether it holds text; the last
// three are the authorised values.
struct Column {
  // UTF-8 text, since some titles carry accents; it is drawn through QString::fromUtf8.
  const char* title;
  double left, width;
  bool text = false;
};
// Figures take the room a real-sized amount needs; the description gives it up.
constexpr Column kColumns[] = {{"Codigo", 0, 16},         {"Descrição", 16, 52, true}, {"Tipo", 68, 18, true},
                               {"Qtd.", 86, 20},          {"P.Base", 106, 20},         {"P. Solicitado", 126, 22},
                               {"D.Solicitado", 148, 20}, {"T. solicitado", 168, 24},   {"% com", 192, 12},
                               {"Total com.", 204, 22},   {"Valor", 226, 18},          {"Desconto", 244, 18},
                               {"Total", 262, 25}};
// Index into kColumns: 10 is "Valor", the first of the last three of 13. A column inserted before
// it moves this index, the order of the cells in itemRow and the indexes used in totals.
constexpr size_t kFirstAuthorised = 10;

// One set of columns for a print's headings, items and sums.
using Columns = std::shared_ptr<ReportColumns>;
// N is deduced from the array, so a table can grow without a separate count. The result is a
// shared pointer because the bands' lambdas keep using the set after the builder has returned.
template <size_t N>
Columns columnsOf(const Column (&columns)[N]) {
  std::vector<ReportColumns::Column> places;
  for (const Column& c : columns)
    places.push_back({c.left, c.width, c.text});
  return std::make_shared<ReportColumns>(std::move(places));
}

// The cells of a row, held by their columns before anything is drawn.
struct Cell {
  // Index in the column set, not a position in mm; a row may leave columns out, as the sums do.
  size_t column;
  QString text;
  Style style;
};
// Holding happens right here, while the lambda asks for the places only when it draws. By then the
// rows built after this one have added their texts to the same set. `top` shifts the cells down
// inside the band: the sums use 1 in a band of 7.
ReportBand cellsBand(double height, double top, const Columns& columns, std::vector<Cell> cells) {
  for (const Cell& c : cells)
    columns->hold(c.column, c.text, c.style);
  return {height, [=](ReportCanvas& c, const BandContext&) {
            for (const Cell& cell : cells)
              c.text(columns->cell(cell.column, top, kRow), cell.text, cell.style);
          }};
}

// Logo, "Pedido", number and date, the page and the print time, `titulo`; the full print
// adds the status.
ReportBand pageHeader(const OrderPrintData& order, const QDateTime& printedAt, bool withStatus) {
  // Read once per report, from the process's current directory and not the program's own; QImage
  // is null when the file cannot be loaded.
  const QImage logo(QDir::current().filePath(QStringLiteral("padraorel.jpg")));
  // The order is captured by value, so the header does not depend on the caller's data staying
  // alive. It is the page's context, passed at drawing time, that supplies the page number and
  // count.
  return {26, [order, logo, printedAt, withStatus](ReportCanvas& c, const BandContext& page) {
            c.picture({0, 0, 40, 18}, logo);
            c.text({45, 0, 60, 10}, QStringLiteral("Pedido"), {.points = 18, .bold = true});
            const QSqlRecord& h = order.header;
            c.text({110, 0, 40, 6}, QStringLiteral("Nº.: ") + text(h, "id"), kBold);
            c.text({150, 0, 50, 6}, QStringLiteral("Data: ") + date(h, "data"));
            // The status fills the gap between the date, which ends at 200, and the page number,
            // which starts at 232. The commission print shows it in its client block instead.
            if (withStatus)
              c.text({200, 0, 30, 6}, QStringLiteral("Status: ") + text(h, "status"));
            c.text({232, 0, 55, 5}, QStringLiteral("%1 - %2").arg(page.page).arg(page.pageCount), kNumber);
            c.text({232, 5, 55, 5}, printedAt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), kNumber);
            c.text({45, 12, 180, 6}, order.titulo, kBold);
          }};
}

// A framed box of labelled fields under its title; a field too long for its place wraps and
// its line of the box grows with it.
struct Field {
  double left, width;
  QString text;
};
// Each inner vector is one line of the box. Heights are measured when the band is built, because
// the band must state its height before it is drawn, and the lambda reuses the same figures.
ReportBand fieldBox(const QString& title, std::vector<std::vector<Field>> lines) {
  std::vector<double> heights;
  // The title's line plus 1 mm of air at the bottom. With one single-height line below it the
  // frame is 6 + 5 = 11 high and the band 13, which leaves 1 mm above and below the frame.
  double height = 1 + kRow;
  for (const std::vector<Field>& line : lines) {
    // Starting at one row keeps a line of empty fields from collapsing.
    double tallest = kRow;
    for (const Field& f : line)
      tallest = std::max(tallest, ReportCanvas::wrappedHeight(f.text, f.width, kRow, {}));
    heights.push_back(tallest);
    height += tallest;
  }
  return {height + 2, [=](ReportCanvas& c, const BandContext&) {
            c.frame({0, 1, kWidth, height});
            c.text({1, 1, 60, kRow}, title, kBold);
            double top = 1 + kRow;
            for (size_t i = 0; i < lines.size(); ++i) {
              // Every field of a line gets the height of the tallest one, so the next line starts
              // clear of all of them. The text is wrapped with the same width, row height and
              // style as in the measurement; if they differed, it could overrun its place.
              for (const Field& f : lines[i])
                c.wrapped({f.left, top, f.width, heights[i]}, f.text, kRow, {});
              top += heights[i];
            }
          }};
}

// The fields of each line touch one another and run from 1 to 286, which leaves 1 mm inside the
// frame on either side. Changing one width means moving the fields to its right.
ReportBand clientBox(const QSqlRecord& h) {
  return fieldBox(QStringLiteral("Cliente"),
                  {{{1, 89, QStringLiteral("CNPJ/CPF: ") + text(h, "cnpjcpf")},
                    {90, 140, QStringLiteral("Nome: ") + text(h, "fantasia") + QStringLiteral(" - ") + text(h, "Rs")},
                    {230, 56, QStringLiteral("Inscrição Estadual: ") + text(h, "ie")}},
                   {{1, 120, QStringLiteral("Endereço:") + text(h, "endereco")},
                    {121, 20, QStringLiteral("UF: ") + text(h, "estado")},
                    {141, 60, QStringLiteral("Cidade: ") + text(h, "cidade")},
                    {201, 55, QStringLiteral("Bairro: ") + text(h, "bairro")},
                    {256, 30, QStringLiteral("CEP:") + text(h, "cep")}},
                   {{1, 60, QStringLiteral("Telefone:") + text(h, "telefonecontato")},
                    {61, 70, QStringLiteral("Contato: ") + text(h, "nomecontato")},
                    {131, 78, QStringLiteral("E-mail Boleto:") + text(h, "emailboleto")},
                    {209, 77, QStringLiteral("E-mail Danfe/XML:") + text(h, "emailxml")}}});
}

// Uses the left edges and widths of the client box's address line, so the two addresses stand in
// line on the page.
ReportBand deliveryBox(const QSqlRecord& h) {
  return fieldBox(QStringLiteral("Endereço entrega"),
                  {{{1, 120, QStringLiteral("Endereço: ") + text(h, "entrega_endereco")},
                    {121, 20, QStringLiteral("UF: ") + text(h, "entrega_estado")},
                    {141, 60, QStringLiteral("Cidade: ") + text(h, "entrega_cidade")},
                    {201, 55, QStringLiteral("Bairro: ") + text(h, "entrega_bairro")},
                    {256, 30, QStringLiteral("CEP: ") + text(h, "entrega_cep")}}});
}

// Seven unframed fields that together fill the 287 mm. They have fixed places in a band of fixed
// height, unlike the boxes above, whose lines grow with their text.
ReportBand orderLine(const QSqlRecord& h) {
  return {7, [h](ReportCanvas& c, const BandContext&) {
            c.text({0, 1, 48, 5}, QStringLiteral("End. de entrega na NF-e: ") + text(h, "infendentreganfe"));
            c.text({48, 1, 45, 5}, QStringLiteral("Prog. de Embarque:") + date(h, "data_prog_embarque"));
            c.text({93, 1, 42, 5}, QStringLiteral("Data prev. Fat.:") + date(h, "data_prev_faturamento"));
            c.text({135, 1, 42, 5}, QStringLiteral("Data prev. Ent.:") + date(h, "data_prev_entrega"));
            c.text({177, 1, 30, 5}, QStringLiteral("Sem comissão.:") + text(h, "semcomissao"));
            c.text({207, 1, 25, 5}, QStringLiteral("Tipo Frete:") + text(h, "ciffob"));
            c.text({232, 1, 55, 5}, QStringLiteral("Local estoque: ") + text(h, "descricaopedido"));
          }};
}

// "Autorizado" over the authorised columns, the columns' titles under it.
template <size_t N>
ReportBand itemHeader(const Column (&titles)[N], size_t firstAuthorised, const Columns& columns) {
  // `titles` is captured by reference, so the array must live as long as the report; the tables
  // passed to it are constants of this namespace. The band takes 5 mm for "Autorizado", 5 for the
  // titles and 1 of space.
  ReportBand band{11, [&titles, firstAuthorised, columns](ReportCanvas& c, const BandContext&) {
                    // Spans from the first authorised column to the last one, N - 1, which is why
                    // the authorised columns have to stay together at the right end of a table.
                    c.text(columns->span(firstAuthorised, N - 1, 0, 5), QStringLiteral("Autorizado"),
                           {.bold = true, .alignment = Qt::AlignCenter, .background = kReportSilver, .frame = true});
                    for (size_t i = 0; i < N; ++i) {
                      Style style = kHeading;
                      if (i >= firstAuthorised)
                        style.background = kReportSilver;
                      c.text(columns->cell(i, 5, kRow), QString::fromUtf8(titles[i].title), style);
                    }
                  }};
  // A list that runs over the page shows its titles again on the next one, until the sums close
  // it.
  band.repeatsOnNewPage = true;
  return band;
}

// The commission here is reckoned on the requested net, whereas the commission print uses the
// authorised one: a requested net of 22 at 5 % gives 1.10.
ReportBand itemRow(const QSqlRecord& item, const Columns& columns) {
  const double requested = requestedNet(item);
  // The order must be that of kColumns, as the index in this array becomes the column's index;
  // nothing checks that the two have the same length.
  const QString cells[] = {text(item, "codigoitem"),
                           text(item, "descricao"),
                           text(item, "tipocfop"),
                           formatMoney(number(item, "qtd")),
                           formatMoney(number(item, "valor")),
                           formatMoney(number(item, "valorsolicitado")),
                           formatMoney(number(item, "descontoitemsolicitado")),
                           formatMoney(requested),
                           formatNumber(number(item, "comissao"), 1, true),
                           formatMoney(requested * number(item, "comissao") / 100),
                           formatMoney(number(item, "valorautorizado")),
                           formatMoney(number(item, "descontoitemautorizado")),
                           formatMoney(authorisedNet(item))};
  std::vector<Cell> row;
  for (size_t i = 0; i < std::size(cells); ++i) {
    // Code and description keep the default style, the type is centred, and figures are aligned
    // right.
    Style style = i < 2 ? Style{} : i == 2 ? Style{.alignment = Qt::AlignCenter} : kNumber;
    if (i >= kFirstAuthorised)
      style.background = kReportSilver;
    row.push_back({i, cells[i], style});
  }
  return cellsBand(kRow, 0, columns, std::move(row));
}

const Style kTotal{.bold = true, .alignment = Qt::AlignRight | Qt::AlignVCenter};

// The items' sums end their list: the pages after them repeat no item headings.
ReportBand closingList(ReportBand sums) {
  sums.closesLevel = 0;
  return sums;
}

// Adds up the computed values, not the formatted texts of the rows. An empty list still prints a
// line of zeros.
ReportBand totals(const std::vector<QSqlRecord>& items, const Columns& columns) {
  double quantity = 0, requested = 0, commission = 0, authorised = 0;
  for (const QSqlRecord& item : items) {
    quantity += number(item, "qtd");
    requested += requestedNet(item);
    commission += requestedNet(item) * number(item, "comissao") / 100;
    authorised += authorisedNet(item);
  }
  // The indexes point into kColumns: 3 is "Qtd.", 7 "T. solicitado", 9 "Total com." and 12 the
  // authorised "Total".
  return closingList(cellsBand(7, 1, columns,
                               {{3, formatMoney(quantity), kTotal}, {7, formatMoney(requested), kTotal},
                                {9, formatMoney(commission), kTotal}, {12, formatMoney(authorised), kTotal}}));
}

// "Dados adicionais" and "Forma de Pagamento" side by side, as long as the longer of them.
// The payment forms' columns right of the additional data; the base and the discount kind
// give room to the figures.
constexpr Column kPaymentColumns[] = {{"Data Base", 140, 32, true}, {"Dias", 172, 15},         {"Data", 187, 22},
                                      {"Tipo Desc.", 209, 28, true}, {"Desconto", 237, 25},    {"Valor", 262, 25}};

// The payment table has a column set of its own, separate from the items'. The forms are turned
// into texts before the lambda is made, so that their columns hold them in time.
ReportBand subReports(const OrderPrintData& order) {
  const size_t rows = std::max(order.additionalData.size(), order.paymentForms.size());
  const Columns columns = columnsOf(kPaymentColumns);
  std::vector<std::vector<QString>> forms;
  double sum = 0;
  for (const QSqlRecord& form : order.paymentForms) {
    // What is printed under "Valor" is the instalment less its discount: 100 with a discount of 5
    // shows 95, and the sum adds these net values.
    const double net = number(form, "valor") - number(form, "desconto");
    sum += net;
    forms.push_back({text(form, "xbase"), text(form, "dias"), date(form, "data"),
                     discountKind(form.value(QStringLiteral("tipodesc")).toInt()), formatMoney(number(form, "desconto")),
                     formatMoney(net)});
    for (size_t i = 0; i < forms.back().size(); ++i)
      columns->hold(i, forms.back()[i], i >= 4 ? kNumber : Style{});
  }
  // The sum is held as well, in the bold style it is drawn with, since it shares its column with
  // the net values.
  columns->hold(5, formatMoney(sum), kTotal);
  // The four extra rows are the title, the payment type, the column headings and the sum; the 2 is
  // the space on top. Three additional data and two forms give 5 x 7 + 2 = 37 mm. With both lists
  // empty the band still prints titles, headings and a zero sum in 22 mm.
  return {kRow * double(rows + 4) + 2, [order, columns, forms, sum](ReportCanvas& c, const BandContext&) {
            c.text({0, 2, 120, kRow}, QStringLiteral("Dados adicionais"), kBold);
            double top = 2 + kRow;
            for (const QSqlRecord& datum : order.additionalData) {
              // This side has fixed places ending at 130, short of the payment table's start at
              // 140.
              c.text({0, top, 15, kRow}, text(datum, "codigo"));
              c.text({15, top, 50, kRow}, text(datum, "atributo"));
              c.text({65, top, 65, kRow}, text(datum, "valor"));
              top += kRow;
            }
            // Taken from the table, so the two lines above the headings follow if the table's
            // first column moves.
            const double left = kPaymentColumns[0].left;
            c.text({left, 2, kWidth - left, kRow}, QStringLiteral("Forma de Pagamento"), kBold);
            c.text({left, 2 + kRow, kWidth - left, kRow}, QStringLiteral("Tipo: ") + text(order.header, "tipopag"));
            for (size_t i = 0; i < std::size(kPaymentColumns); ++i)
              c.text(columns->cell(i, 2 + 2 * kRow, kRow), QString::fromUtf8(kPaymentColumns[i].title), kHeading);
            // The same variable now walks down the payment side, starting below the title, the
            // type and the headings.
            top = 2 + 3 * kRow;
            for (const std::vector<QString>& form : forms) {
              // The alignment rule must match the one used when the texts were held: discount and
              // value, 4 and 5, are figures.
              for (size_t i = 0; i < form.size(); ++i)
                c.text(columns->cell(i, top, kRow), form[i], i >= 4 ? kNumber : Style{});
              top += kRow;
            }
            c.text(columns->cell(5, top, kRow), formatMoney(sum), kTotal);
          }};
}

// The commission print's client block, with the order's terms beside it.
ReportBand commissionClient(const QSqlRecord& h) {
  // Three lines of 5 mm in a frame of 16. Client data take the left up to 181 and the terms start
  // at 185, so the two do not meet.
  return {18, [h](ReportCanvas& c, const BandContext&) {
            c.frame({0, 1, kWidth, 16});
            c.text({1, 1, 180, 5}, text(h, "cnpjcpf") + QStringLiteral(" - ") + text(h, "Rs"), kBold);
            // join keeps empty parts, so a missing district leaves its separators in place.
            c.text({1, 6, 180, 5}, QStringList{text(h, "endereco"), text(h, "bairro"), text(h, "cidade"), text(h, "estado")}
                                       .join(QStringLiteral(" - ")));
            c.text({1, 11, 180, 5}, QStringList{text(h, "tel"), text(h, "email"), text(h, "contato")}.join(QStringLiteral(" - ")));
            c.text({185, 1, 50, 5}, QStringLiteral("Status: ") + text(h, "status"));
            c.text({235, 1, 52, 5}, QStringLiteral("Tipo Frete: ") + text(h, "ciffob"));
            c.text({185, 6, 50, 5}, QStringLiteral("Data prev. Fat.: ") + date(h, "data_prev_faturamento"));
            c.text({235, 6, 52, 5}, QStringLiteral("Data prev. Ent.: ") + date(h, "data_prev_entrega"));
            c.text({185, 11, 102, 5}, QStringLiteral("Tip. for. Pag: ") + text(h, "tipoformadepagamento"));
          }};
}

// Commission print columns; the last three are the authorised values.
constexpr Column kCommissionColumns[] = {{"Codigo", 0, 16},       {"Descrição", 16, 84, true}, {"P.Base", 100, 22},
                                         {"Preço Soli", 122, 22}, {"Desc.Soli", 144, 20},  {"Comissão", 164, 18},
                                         {"Total comi.", 182, 22}, {"Qtd.", 204, 18},      {"Valor", 222, 20},
                                         {"Desconto", 242, 20},   {"Total", 262, 25}};
// Index of "Valor" in kCommissionColumns, the first of its last three of 11; "Qtd." just before it
// stays outside the silver part.
constexpr size_t kFirstCommissionAuthorised = 8;

ReportBand commissionItemRow(const QSqlRecord& item, const Columns& columns) {
  // Both the commission and the line's total rest on this one value: an authorised net of 200 at 3
  // % gives a commission of 6.
  const double net = authorisedNet(item);
  // Follows the order of kCommissionColumns, where the quantity comes after the commission and not
  // near the front as in the full print.
  const QString cells[] = {text(item, "codigoitem"),
                           text(item, "descricao"),
                           formatMoney(number(item, "valor")),
                           formatMoney(number(item, "valorsolicitado")),
                           formatMoney(number(item, "descontoitemsolicitado")),
                           formatMoney(number(item, "comissao")) + QStringLiteral(" %"),
                           formatMoney(net * number(item, "comissao") / 100),
                           formatMoney(number(item, "qtd")),
                           formatMoney(number(item, "valorautorizado")),
                           formatMoney(number(item, "descontoitemautorizado")),
                           formatMoney(net)};
  std::vector<Cell> row;
  for (size_t i = 0; i < std::size(cells); ++i) {
    Style style = i < 2 ? Style{} : kNumber;
    if (i >= kFirstCommissionAuthorised)
      style.background = kReportSilver;
    row.push_back({i, cells[i], style});
  }
  return cellsBand(kRow, 0, columns, std::move(row));
}

// Uses the same authorised net and rate as the rows, so the commission summed here has the rows'
// base and not the requested one of the full print.
ReportBand commissionTotals(const std::vector<QSqlRecord>& items, const Columns& columns) {
  double quantity = 0, commission = 0, authorised = 0;
  for (const QSqlRecord& item : items) {
    quantity += number(item, "qtd");
    commission += authorisedNet(item) * number(item, "comissao") / 100;
    authorised += authorisedNet(item);
  }
  // In kCommissionColumns 6 is "Total comi.", 7 "Qtd." and 10 "Total".
  return closingList(cellsBand(7, 1, columns,
                               {{6, formatMoney(commission), kTotal}, {7, formatMoney(quantity), kTotal},
                                {10, formatMoney(authorised), kTotal}}));
}

ReportBand remarks(const QSqlRecord& h) {
  // One line over the full width in a band of fixed height; the label is printed even when the
  // order has no remarks.
  return {8, [h](ReportCanvas& c, const BandContext&) { c.text({0, 1, kWidth, 6}, QStringLiteral("Obs: ") + text(h, "obs")); }};
}

}  // namespace

// The clock is read once here and its time handed down, so all pages carry the same print time and
// the report builder itself does not depend on the clock.
void printOrder(qint64 orderId, QWidget* parent) {
  previewReport(orderReport(orderPrintData(moduleDb(), orderId), currentClock().now()), parent);
}

void printCommissionOrder(qint64 orderId, QWidget* parent) {
  previewReport(commissionOrderReport(orderPrintData(moduleDb(), orderId), currentClock().now()), parent);
}

// Works from the given records and time alone, without touching the database, so it can be called
// apart from the preview.
Report commissionOrderReport(const OrderPrintData& order, const QDateTime& printedAt) {
  Report report;
  report.title = QStringLiteral("Pedido comissão ") + text(order.header, "id");
  report.orientation = QPageLayout::Landscape;
  report.pageHeader = pageHeader(order, printedAt, false);
  const Columns columns = columnsOf(kCommissionColumns);
  // The headings, every item row and the sums must receive this same `columns`; a second set would
  // not know the texts held by the first, and the parts of the table could drift apart.
  report.body = {commissionClient(order.header), itemHeader(kCommissionColumns, kFirstCommissionAuthorised, columns)};
  for (const QSqlRecord& item : order.items)
    report.body.push_back(commissionItemRow(item, columns));
  report.body.push_back(commissionTotals(order.items, columns));
  report.body.push_back(remarks(order.header));
  return report;
}

// The order in which bands enter the body is the order on paper. The sums have to follow the last
// item directly, because they end the list that the item headings opened.
Report orderReport(const OrderPrintData& order, const QDateTime& printedAt) {
  Report report;
  report.title = QStringLiteral("Pedido ") + text(order.header, "id");
  report.orientation = QPageLayout::Landscape;
  report.pageHeader = pageHeader(order, printedAt, true);
  const Columns columns = columnsOf(kColumns);
  report.body = {clientBox(order.header), deliveryBox(order.header), orderLine(order.header),
                 itemHeader(kColumns, kFirstAuthorised, columns)};
  for (const QSqlRecord& item : order.items)
    report.body.push_back(itemRow(item, columns));
  report.body.push_back(totals(order.items, columns));
  // Comes after the sums, so the payment table is not printed under repeated item headings.
  report.body.push_back(subReports(order));
  report.body.push_back(remarks(order.header));
  return report;
}
