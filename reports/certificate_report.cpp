/*
 * Lays out the quality certificate as a list of report bands, each a height in millimetres with a
 * function that draws it. The values come from the records certificatePrintData gathers; wording
 * with its own rules, such as the number and the validity, comes from the certificate rules.
 * Drawing happens after the band is built, so each function carries copies of what it prints. The
 * body runs from certificate data through the analyses table to the signatures and company
 * details.
 */
#include "reports/certificate_report.h"

#include "reports/certificate_rules.h"

#include <QDir>

namespace {

using Style = ReportCanvas::Style;

constexpr double kWidth = 200;  // portrait A4 inside 5 mm margins
constexpr double kRow = 6;

const Style kBold{.bold = true};
const Style kHeading{.bold = true, .frame = true};
const Style kCell{.frame = true};

// A NULL value, or a column the record does not have, gives an empty text, so an empty record
// prints as blanks instead of failing.
QString text(const QSqlRecord& r, const char* column) { return r.value(QString::fromLatin1(column)).toString(); }
// An invalid or NULL date gives an empty text as well.
QString date(const QSqlRecord& r, const char* column) {
  return r.value(QString::fromLatin1(column)).toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// Logo, title, the controlled-document box and, under it, the page and the print time.
ReportBand pageHeader(const QSqlRecord& document, const QDateTime& printedAt) {
  // Read from the current directory when the band is built, not each time it is drawn.
  const QImage logo(QDir::current().filePath(QStringLiteral("padraorel.jpg")));
  const Style small{.points = 6, .alignment = Qt::AlignRight | Qt::AlignVCenter};
  // The band is 34 mm high because its lowest line, the print time, ends at 33. Page number and
  // count are known only while drawing, so they come from the context and not from a captured
  // value.
  return {34, [=](ReportCanvas& c, const BandContext& page) {
            c.picture({0, 0, 40, 18}, logo);
            c.text({45, 0, 95, 18}, QStringLiteral("CERTIFICADO DE QUALIDADE"), {.points = 14, .bold = true});
            c.frame({145, 0, 55, 26});
            c.text({146, 0, 53, 9}, text(document, "numerodoc"), {.points = 14, .bold = true, .alignment = Qt::AlignCenter});
            c.text({146, 9, 53, 5}, QStringLiteral("Codigo: ") + text(document, "codigodoc"));
            c.text({146, 14, 53, 5}, QStringLiteral("Data:") + date(document, "datadoc"));
            c.text({146, 19, 53, 5}, QStringLiteral("Revisão: ") + text(document, "revisao"));
            c.text({145, 27, 55, 3}, QStringLiteral("%1 - %2").arg(page.page).arg(page.pageCount), small);
            c.text({145, 30, 55, 3}, printedAt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), small);
          }};
}

ReportBand certificateData(const CertificatePrintData& data) {
  const QSqlRecord& h = data.header;
  // The order here is the printed order. "Rs" and "produtodescricao" are aliases set by the header
  // query in certificatePrintData, and must be renamed in both places. The column dataemissao
  // serves twice: as the shipment date and as the source of the year in the certificate number.
  const QString lines[] = {
      QStringLiteral("Cliente: ") + text(h, "Rs"),
      QStringLiteral("Produto: ") + text(h, "produtodescricao"),
      QStringLiteral("N° Laudo: ")
          + certificateNumberText(h.value(QStringLiteral("id")).toLongLong(), h.value(QStringLiteral("dataemissao")).toDate()),
      QStringLiteral("Data embarque: ") + date(h, "dataemissao"),
      QStringLiteral("Validade: ") + validityText(h.value(QStringLiteral("validade")).toInt()),
      QStringLiteral("Data Fabricação: ") + date(h, "dataproducao") + QStringLiteral(" ")
          + manufacturingDatesText(data.manufacturingDates),
      QStringLiteral("Embalagem:  ") + text(h, "embalagem"),
      QStringLiteral("Lote: ") + text(h, "lote"),
      QStringLiteral("Nota Fiscal:  ") + data.nota,
      QStringLiteral("Quantidade:  ") + data.qtd,
      QStringLiteral("Lacres: ") + text(h, "lacres"),
  };
  // Eleven lines of 6 mm plus 4 make 70 mm: the text starts at 2 and ends at 68. The height
  // follows the array, so a line can be added without touching it.
  return {kRow * double(std::size(lines)) + 4, [lines](ReportCanvas& c, const BandContext&) {
            double top = 2;
            for (const QString& line : lines) {
              c.text({0, top, kWidth, kRow}, line, {.points = 9});
              top += kRow;
            }
          }};
}

// Column title, left edge and width in mm.
struct Column {
  const char* title;
  double left, width;
};
// Each left edge is the sum of the widths before it, and the widths add up to kWidth: 60 + 40 + 50
// + 50 = 200. Headings and rows both take their cells from here, which keeps them aligned.
constexpr Column kColumns[] = {{"Parâmetro", 0, 60}, {"Resultados", 60, 40}, {"Limites", 100, 50}, {"Metodologia", 150, 50}};

// The cell sits at the top of its band; a caller that needs it lower translates it.
QRectF cell(size_t column, double height = kRow) { return {kColumns[column].left, 0, kColumns[column].width, height}; }

ReportBand analysesHeader() {
  // The title takes 0 to 6 mm and the column headings 8 to 14, the band's full height, so the
  // first analysis row joins them without a gap.
  ReportBand band{2 * kRow + 2, [](ReportCanvas& c, const BandContext&) {
                    c.text({0, 0, kWidth, kRow}, QStringLiteral("ANÁLISES FISICO-QUIMICAS"),
                           {.points = 10, .bold = true, .alignment = Qt::AlignCenter});
                    for (size_t i = 0; i < std::size(kColumns); ++i)
                      c.text(cell(i).translated(0, kRow + 2), QString::fromUtf8(kColumns[i].title), kHeading);
                  }};
  band.repeatsOnNewPage = true;
  return band;
}

// A long parameter, limit or method wraps inside its cell, and the row grows with it.
ReportBand analysisRow(const QSqlRecord& analysis) {
  // Must stay in the order of kColumns, since text and column are paired by index.
  const QString cells[] = {text(analysis, "parametros"), text(analysis, "valor"), text(analysis, "limites"),
                           text(analysis, "metodologia")};
  double height = kRow;
  // Measured with the same width, row height and style as the drawing below, or text could overrun
  // its frame. The tallest cell decides for the row: if the limits need 18 mm and the rest 6, all
  // four frames are 18 mm high. Empty cells still leave one row of 6 mm.
  for (size_t i = 0; i < std::size(cells); ++i)
    height = std::max(height, ReportCanvas::wrappedHeight(cells[i], kColumns[i].width, kRow, kCell));
  return {height, [cells, height](ReportCanvas& c, const BandContext&) {
            for (size_t i = 0; i < std::size(cells); ++i)
              c.wrapped(cell(i, height), cells[i], kRow, kCell);
          }};
}

// An unreadable picture loads as a null image, which draws nothing.
QImage signaturePicture(const CertificateSigner& signer) { return QImage::fromData(signer.signature); }

ReportBand summary(const CertificatePrintData& data) {
  // Pictures are decoded once here; the drawing function only holds the finished images.
  const QImage responsible = signaturePicture(data.responsible);
  const QImage requester = signaturePicture(data.requester);
  const QSqlRecord& h = data.header;
  const QSqlRecord& e = data.company;
  const Style centred{.alignment = Qt::AlignCenter};
  // Capturing by copy also copies the records that h, e and data refer to, so the band does not
  // depend on the caller's data staying alive. The last line ends at 77 mm of the 80.
  ReportBand band{80, [=](ReportCanvas& c, const BandContext&) {
            c.text({0, 2, kWidth, kRow}, QStringLiteral("Adtivação: ") + text(h, "adtivacao"));
            c.picture({10, 12, 70, 20}, responsible);
            // A frame only 0.3 mm high prints as the line under the signature.
            c.frame({10, 33, 70, 0.3});
            // The responsible person's name comes from the certificate itself and only the picture
            // from the user's record, while the requester's name and picture both come from the
            // user's record.
            c.text({5, 34, 80, 5}, text(h, "desresp"), centred);
            c.text({5, 39, 80, 5}, QStringLiteral("GARANTIA DE QUALIDADE ") + text(e, "fantasia"), {.bold = true, .alignment = Qt::AlignCenter});
            c.picture({120, 12, 70, 20}, requester);
            c.frame({120, 33, 70, 0.3});
            c.text({115, 34, 80, 5}, data.requester.nome, centred);
            c.text({115, 39, 80, 5}, QStringLiteral("Responsável Técnico"), {.bold = true, .alignment = Qt::AlignCenter});
            c.text({0, 52, kWidth, 5}, text(e, "Rs") + QStringLiteral(" - ") + text(e, "fantasia"), {.bold = true, .alignment = Qt::AlignCenter});
            c.text({0, 57, kWidth, 5}, QStringLiteral("CNPJ: ") + text(e, "cnpjcpf"), centred);
            c.text({0, 62, kWidth, 5},
                   QStringList{text(e, "endereco"), QStringLiteral("Bairro: ") + text(e, "bairro"), text(e, "cidade"), text(e, "estado")}
                       .join(QStringLiteral(" - ")),
                   centred);
            c.text({0, 67, kWidth, 5}, QStringLiteral("Telefone: ") + text(e, "tel") + QStringLiteral(" - E-mail: ") + text(e, "email"),
                   centred);
            c.text({0, 72, kWidth, 5}, text(e, "site"), centred);
          }};
  // The analyses end here: a new page for the signatures repeats none of their headings.
  band.leavesLevel = 0;
  return band;
}

}  // namespace

// Does not check that the certificate was found: with an empty header the report is still built,
// its fields blank. A caller should test data.header first.
Report certificateReport(const CertificatePrintData& data, const QDateTime& printedAt) {
  Report report;
  report.title = QStringLiteral("Laudo ") + text(data.header, "id");
  report.pageHeader = pageHeader(data.document, printedAt);
  // The headings come before the rows they title, and are added even when there are no analyses.
  report.body = {certificateData(data), analysesHeader()};
  for (const QSqlRecord& analysis : data.analyses)
    report.body.push_back(analysisRow(analysis));
  report.body.push_back(summary(data));
  return report;
}
