/*
 * Builds the DANFE of one invoice as a set of bands that danfeReport puts together: the receipt
 * strip, the page header, the body blocks, a first page footer and an overlay. Each function works
 * out its band's height beforehand and returns a lambda that draws later from its own copies of
 * the data. The height and the drawing therefore have to agree on rows and offsets. Rows of fields
 * go through fieldRow, and texts that wrap are measured first with paragraphHeight.
 */
#include "reports/danfe_report.h"

#include "reports/barcode.h"
#include "reports/danfe_blocks.h"
#include "reports/nfe_document.h"
#include "reports/nfe_format.h"

#include <algorithm>

using namespace danfe;

namespace {

using Style = ReportCanvas::Style;

const QColor kRed(200, 0, 0);

// The strip the recipient signs and sends back, cut off along the dashed line.
ReportBand receiptStrip(const NfeInvoice& nfe) {
  // The boxes end at 18 mm and the cut line is at 19.5 mm, which leaves 1.5 mm of the 21 mm below
  // it.
  return {21, [nfe](ReportCanvas& c, const BandContext&) {
            const double right = 36;
            c.frame({0, 0, kWidth - right, 10});
            // All values go into a single arg call, which replaces the markers in one pass; a "%1"
            // inside a name is then not taken for a marker.
            const QString text =
                QStringLiteral("RECEBEMOS DE %1 OS PRODUTOS E/OU SERVIÇOS CONSTANTES DA NOTA FISCAL ELETRÔNICA INDICADA AO LADO."
                               " EMISSÃO: %2  VALOR TOTAL: R$ %3  DESTINATÁRIO: %4 - %5 - %6 - %7")
                    .arg(nfe.emitter.name, xmlDate(nfe.issued), amount(nfe.totals.invoice), nfe.recipient.name,
                         partyStreet(nfe.recipient), nfe.recipient.district, nfe.recipient.city + QStringLiteral("-") + nfe.recipient.uf);
            c.paragraph({0, 0.5, kWidth - right, 9.5}, text, {.points = 6});
            // Left without a value, to be filled in by hand. The two boxes, 40 and 122.9 mm wide,
            // end where the number box begins.
            field(c, {0, 10, 40, 8}, QStringLiteral("DATA DE RECEBIMENTO"), QString());
            field(c, {40, 10, kWidth - right - 40, 8}, QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"), QString());
            const double x = kWidth - right;
            c.frame({x, 0, right, 18});
            const Style centred{.points = 8, .bold = true, .alignment = Qt::AlignCenter};
            c.text({x, 1, right, 6}, QStringLiteral("NF-e"), {.points = 12, .bold = true, .alignment = Qt::AlignCenter});
            c.text({x, 7.5, right, 4.5}, QStringLiteral("Nº ") + invoiceNumberText(nfe.number), centred);
            c.text({x, 12, right, 4.5}, QStringLiteral("SÉRIE ") + seriesText(nfe.series), centred);
            c.line({0, 19.5, kWidth, 19.5}, Qt::DashLine);
          }};
}

// The emitter, the DANFE box with the page, the key with its barcode, the nature of the
// operation with the protocol and the emitter's registrations: the top of every page.
ReportBand pageHeader(const NfeInvoice& nfe, const DanfeOptions& options) {
  // Encoded once here; the lambda, which runs for the pages, just draws the bars.
  const BarcodeBars barcode = code128(nfe.key);
  const QImage logo = options.logo;
  // Stays empty unless the options say the invoice is cancelled, even if the invoice carries a
  // cancellation protocol. The invoice's own protocol goes before the one in the options, and the
  // time is added when there is one.
  QString cancellation;
  if (options.cancelled) {
    cancellation = QStringLiteral("NF-e CANCELADA - PROTOCOLO DE CANCELAMENTO ") +
                   (nfe.cancellationProtocol.isEmpty() ? options.cancellationProtocol : nfe.cancellationProtocol);
    if (!nfe.cancelledAt.isEmpty())
      cancellation += QStringLiteral(" - ") + xmlDateTime(nfe.cancelledAt);
  }
  // The field rows end at 48 mm. The cancellation line runs from 48.5 to 53 mm and so needs the
  // taller header.
  return {cancellation.isEmpty() ? 49.0 : 54.0, [nfe, logo, barcode, cancellation](ReportCanvas& c, const BandContext& page) {
            // The key column starts at 76 + 33 = 109 mm and takes the remaining 89.9 mm.
            const double emitterWidth = 76, danfeWidth = 33, keyLeft = emitterWidth + danfeWidth;
            const double keyWidth = kWidth - keyLeft;
            emitterBlock(c, {0, 0, emitterWidth, 34}, nfe.emitter, logo);

            const double x = emitterWidth;
            c.frame({x, 0, danfeWidth, 34});
            c.text({x, 0.5, danfeWidth, 5}, QStringLiteral("DANFE"), {.points = 12, .bold = true, .alignment = Qt::AlignCenter});
            c.paragraph({x, 5.5, danfeWidth, 6}, QStringLiteral("Documento Auxiliar da Nota Fiscal Eletrônica"),
                        {.points = 6, .alignment = Qt::AlignHCenter});
            c.text({x + 2, 12, danfeWidth - 10, 3}, QStringLiteral("0 - ENTRADA"), {.points = 6.5});
            c.text({x + 2, 15, danfeWidth - 10, 3}, QStringLiteral("1 - SAÍDA"), {.points = 6.5});
            // The framed box beside the two legends shows the direction as the invoice gives it,
            // to be read against "0" and "1".
            c.text({x + danfeWidth - 8, 12.5, 5.5, 5}, nfe.direction,
                   {.points = 9, .bold = true, .alignment = Qt::AlignCenter, .frame = true});
            const Style bold{.points = 8, .bold = true, .alignment = Qt::AlignCenter};
            c.text({x, 19, danfeWidth, 4}, QStringLiteral("Nº ") + invoiceNumberText(nfe.number), bold);
            c.text({x, 23, danfeWidth, 4}, QStringLiteral("SÉRIE ") + seriesText(nfe.series), bold);
            // The page and the page count come from the context at drawing time, so the same
            // lambda serves every page.
            c.text({x, 27.5, danfeWidth, 4}, QStringLiteral("FOLHA %1/%2").arg(page.page).arg(page.pageCount),
                   {.points = 7, .alignment = Qt::AlignCenter});

            // The boxes for barcode, key and consultation are 13, 8 and 13 mm high, together the
            // 34 mm of the emitter and DANFE boxes.
            c.frame({keyLeft, 0, keyWidth, 13});
            // Keeps 1 mm free inside the frame on each side.
            drawBarcode(c, {keyLeft + 1, 1, keyWidth - 2, 11}, barcode);
            c.frame({keyLeft, 13, keyWidth, 8});
            c.text({keyLeft, 13.3, keyWidth, 2.4}, QStringLiteral("CHAVE DE ACESSO"), kCaption);
            c.text({keyLeft, 15.6, keyWidth, 5}, accessKeyGroups(nfe.key), {.points = 7, .bold = true, .alignment = Qt::AlignCenter});
            c.frame({keyLeft, 21, keyWidth, 13});
            c.paragraph({keyLeft + 2, 23, keyWidth - 4, 10},
                        QStringLiteral("Consulta de autenticidade no portal nacional da NF-e www.nfe.fazenda.gov.br/portal"
                                       " ou no site da Sefaz Autorizadora"),
                        {.points = 7, .alignment = Qt::AlignHCenter});

            // Without a protocol the whole field stays blank, with no lone dash or date.
            const QString protocol =
                nfe.protocol.isEmpty() ? QString() : nfe.protocol + QStringLiteral(" - ") + xmlDateTime(nfe.authorisedAt);
            // Starts where the boxes above end. The first field is as wide as keyLeft, so the
            // protocol stands exactly under the key column.
            fieldRow(c, 34,
                     {{QStringLiteral("NATUREZA DA OPERAÇÃO"), keyLeft, nfe.nature},
                      {QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"), 0, protocol, Qt::AlignHCenter, true}});
            fieldRow(c, 41,
                     {{QStringLiteral("INSCRIÇÃO ESTADUAL"), kWidth / 3, nfe.emitter.ie},
                      {QStringLiteral("INSCRIÇÃO ESTADUAL DO SUBST. TRIBUT."), kWidth / 3, nfe.emitter.iest},
                      {QStringLiteral("CNPJ / CPF"), 0, cnpjCpfMask(nfe.emitter.cnpjCpf)}});
            if (!cancellation.isEmpty())
              c.text({0, 48.5, kWidth, 4.5}, cancellation, {.points = 8, .bold = true, .alignment = Qt::AlignCenter, .color = kRed});
          }};
}

ReportBand recipientBlock(const NfeInvoice& nfe) {
  // Title, three field rows and 1 mm of space: 3.5 + 21 + 1 = 25.5 mm.
  return {kSectionHeight + 3 * kFieldHeight + 1, [nfe](ReportCanvas& c, const BandContext&) {
            const NfeParty& d = nfe.recipient;
            section(c, 0, QStringLiteral("DESTINATÁRIO / REMETENTE"));
            const double top = kSectionHeight;
            // The fixed widths of each of the three rows add up to 160 mm, so the last fields, the
            // two dates and the time, are all 38.9 mm wide and stand in one column.
            fieldRow(c, top,
                     {{QStringLiteral("NOME / RAZÃO SOCIAL"), 112, d.name},
                      {QStringLiteral("CNPJ / CPF"), 48, cnpjCpfMask(d.cnpjCpf), Qt::AlignHCenter},
                      {QStringLiteral("DATA DA EMISSÃO"), 0, xmlDate(nfe.issued), Qt::AlignHCenter}});
            fieldRow(c, top + kFieldHeight,
                     {{QStringLiteral("ENDEREÇO"), 90, partyStreet(d)},
                      {QStringLiteral("BAIRRO / DISTRITO"), 50, d.district},
                      {QStringLiteral("CEP"), 20, cepMask(d.cep), Qt::AlignHCenter},
                      {QStringLiteral("DATA DA SAÍDA/ENTRADA"), 0, xmlDate(nfe.leftAt), Qt::AlignHCenter}});
            fieldRow(c, top + 2 * kFieldHeight,
                     {{QStringLiteral("MUNICÍPIO"), 70, d.city},
                      {QStringLiteral("FONE / FAX"), 35, phoneMask(d.phone)},
                      {QStringLiteral("UF"), 10, d.uf, Qt::AlignHCenter},
                      {QStringLiteral("INSCRIÇÃO ESTADUAL"), 45, d.ie},
                      {QStringLiteral("HORA DA SAÍDA/ENTRADA"), 0, xmlTime(nfe.leftAt), Qt::AlignHCenter}});
          }};
}

// A discount alone does not count as a bill. danfeReport uses this to decide whether the block is
// printed, and instalmentsBlock to make room for the bill's line.
bool hasBill(const NfeInvoice& nfe) {
  return !nfe.billNumber.isEmpty() || !nfe.billOriginal.isEmpty() || !nfe.billNet.isEmpty();
}

// Six instalments a row under the bill's own figures.
ReportBand instalmentsBlock(const NfeInvoice& nfe) {
  constexpr int kPerRow = 6;
  constexpr double kCellHeight = 8.5;
  const bool bill = hasBill(nfe);
  const double billHeight = bill ? 4.5 : 0;
  // Rounds up: 7 instalments give 12 / 6 = 2 rows, and none give 5 / 6 = 0, which leaves just the
  // bill's line.
  const int rows = int((nfe.instalments.size() + kPerRow - 1) / kPerRow);
  // With a bill and 7 instalments the height is 3.5 + 4.5 + 17 + 1 = 26 mm.
  return {kSectionHeight + billHeight + rows * kCellHeight + 1, [nfe, bill, billHeight](ReportCanvas& c, const BandContext&) {
            section(c, 0, QStringLiteral("FATURA / DUPLICATAS"));
            if (bill)
              c.text({0, kSectionHeight, kWidth, billHeight},
                     QStringLiteral("Fatura: %1    Valor original: R$ %2    Desconto: R$ %3    Valor líquido: R$ %4")
                         .arg(nfe.billNumber, amount(nfe.billOriginal), amount(nfe.billDiscount), amount(nfe.billNet)),
                     {.points = 7, .frame = true});
            const double width = kWidth / kPerRow;
            const Style line{.points = 6};
            for (size_t i = 0; i < nfe.instalments.size(); ++i) {
              const NfeInstalment& dup = nfe.instalments[i];
              // The remainder picks the column and the quotient the row: instalment index 7 is in
              // column 1 of row 1, at 33.15 mm from the left and, under a bill, 16.5 mm from the
              // top.
              const double left = double(i % kPerRow) * width;
              const double top = kSectionHeight + billHeight + double(i / kPerRow) * kCellHeight;
              c.frame({left, top, width, kCellHeight});
              // Three lines of 2.7 mm starting at 0.2 mm end at 8.3 mm, inside the 8.5 mm cell.
              c.text({left, top + 0.2, width, 2.7}, QStringLiteral("Núm.: ") + dup.number, line);
              c.text({left, top + 2.9, width, 2.7}, QStringLiteral("Venc.: ") + xmlDate(dup.due), line);
              c.text({left, top + 5.6, width, 2.7}, QStringLiteral("Valor: R$ ") + amount(dup.value), line);
            }
          }};
}

ReportBand taxBlock(const NfeTotals& t) {
  return {kSectionHeight + 2 * kFieldHeight + 1, [t](ReportCanvas& c, const BandContext&) {
            section(c, 0, QStringLiteral("CÁLCULO DO IMPOSTO"));
            // Two rows of six equal fields, so the columns of both rows line up.
            const double w = kWidth / 6;
            // Formats the raw value with amount and aligns it right; bold is used for the invoice
            // total.
            const auto cell = [w](const char* caption, const QString& value, bool bold = false) {
              return Cell{QString::fromUtf8(caption), w, amount(value), Qt::AlignRight, bold};
            };
            fieldRow(c, kSectionHeight,
                     {cell("BASE DE CÁLC. DO ICMS", t.icmsBase), cell("VALOR DO ICMS", t.icms),
                      cell("BASE DE CÁLC. ICMS S.T.", t.stBase), cell("VALOR DO ICMS SUBST.", t.st),
                      cell("VALOR APROX. DOS TRIBUTOS", t.taxes), cell("VALOR TOTAL DOS PRODUTOS", t.products)});
            fieldRow(c, kSectionHeight + kFieldHeight,
                     {cell("VALOR DO FRETE", t.freight), cell("VALOR DO SEGURO", t.insurance), cell("DESCONTO", t.discount),
                      cell("OUTRAS DESPESAS ACESSÓRIAS", t.other), cell("VALOR TOTAL DO IPI", t.ipi),
                      cell("VALOR TOTAL DA NOTA", t.invoice, true)});
          }};
}

ReportBand carrierBlock(const NfeInvoice& nfe) {
  // An invoice without volumes gets one blank entry, so that its row of captioned boxes is still
  // printed and counted in the height.
  std::vector<NfeVolume> volumes = nfe.volumes;
  if (volumes.empty())
    volumes.emplace_back();
  // Two rows for the carrier and one for each volume: 3 volumes give 3.5 + 35 + 1 = 39.5 mm.
  return {kSectionHeight + double(2 + volumes.size()) * kFieldHeight + 1, [nfe, volumes](ReportCanvas& c, const BandContext&) {
            const NfeParty& t = nfe.carrier;
            section(c, 0, QStringLiteral("TRANSPORTADOR / VOLUMES TRANSPORTADOS"));
            // The fixed widths here and in the next row add up to 154 mm, so the last fields of
            // both rows share their left edge and are 44.9 mm wide.
            fieldRow(c, kSectionHeight,
                     {{QStringLiteral("NOME / RAZÃO SOCIAL"), 66, t.name},
                      {QStringLiteral("FRETE POR CONTA"), 36, freightPayerText(nfe.freightPayer)},
                      {QStringLiteral("CÓDIGO ANTT"), 20, nfe.antt},
                      {QStringLiteral("PLACA DO VEÍCULO"), 22, nfe.plate},
                      {QStringLiteral("UF"), 10, nfe.plateUf, Qt::AlignHCenter},
                      {QStringLiteral("CNPJ / CPF"), 0, cnpjCpfMask(t.cnpjCpf)}});
            fieldRow(c, kSectionHeight + kFieldHeight,
                     {{QStringLiteral("ENDEREÇO"), 88, t.street},
                      {QStringLiteral("MUNICÍPIO"), 56, t.city},
                      {QStringLiteral("UF"), 10, t.uf, Qt::AlignHCenter},
                      {QStringLiteral("INSCRIÇÃO ESTADUAL"), 0, t.ie}});
            // Moves down one field height per volume, in step with the count used for the band's
            // height.
            double top = kSectionHeight + 2 * kFieldHeight;
            for (const NfeVolume& v : volumes) {
              fieldRow(c, top,
                       {{QStringLiteral("QUANTIDADE"), 24, amount(v.quantity, 0), Qt::AlignRight},
                        {QStringLiteral("ESPÉCIE"), 32, v.species},
                        {QStringLiteral("MARCA"), 32, v.brand},
                        {QStringLiteral("NUMERAÇÃO"), 32, v.numbering},
                        {QStringLiteral("PESO BRUTO"), 39.45, amount(v.grossWeight, 3), Qt::AlignRight},
                        {QStringLiteral("PESO LÍQUIDO"), 0, amount(v.netWeight, 3), Qt::AlignRight}});
              top += kFieldHeight;
            }
          }};
}

// The item columns: caption, width in mm, and whether the value is a number.
struct Column {
  const char* caption;
  double width;
  bool number;
};
// The widths add up to 198.9 mm, the width of the page, so widening one column means narrowing
// another. The order and number of entries must match the cells in itemRow, which are read with
// the same index. Entries 0 and 1 are also the two that itemRow lets wrap.
constexpr Column kColumns[] = {{"CÓDIGO PRODUTO", 16, false}, {"DESCRIÇÃO DO PRODUTO / SERVIÇO", 52, false},
                               {"NCM/SH", 13, false},         {"O/CST", 8, false},
                               {"CFOP", 8, false},            {"UN", 8, false},
                               {"QUANT.", 14, true},          {"VALOR UNIT.", 15, true},
                               {"VALOR TOTAL", 15, true},     {"B.CÁLC. ICMS", 14, true},
                               {"VALOR ICMS", 12, true},      {"VALOR IPI", 10, true},
                               {"ALÍQ. ICMS", 7, true},       {"ALÍQ. IPI", 6.9, true}};
constexpr double kItemHeaderHeight = 5.5;
// The height of a one-line row, and the least an item takes.
constexpr double kItemLine = 3.4;
const Style kItemText{.points = 6};

ReportBand itemHeader() {
  ReportBand band{kSectionHeight + kItemHeaderHeight, [](ReportCanvas& c, const BandContext&) {
                    section(c, 0, QStringLiteral("DADOS DOS PRODUTOS / SERVIÇOS"));
                    double left = 0;
                    for (const Column& column : kColumns) {
                      const QRectF cell{left, kSectionHeight, column.width, kItemHeaderHeight};
                      c.frame(cell);
                      // A paragraph and not a single line, so that long captions can wrap in
                      // narrow columns.
                      c.paragraph(cell.adjusted(0, 0.4, 0, 0), QString::fromUtf8(column.caption),
                                  {.points = 5, .alignment = Qt::AlignHCenter});
                      left += column.width;
                    }
                  }};
  // Items can run over several pages; repeating the titles keeps the columns named on each new
  // page.
  band.repeatsOnNewPage = true;
  return band;
}

QString itemDescription(const NfeItem& item) {
  // The additional text starts on a line of its own; when it is empty no line break is added,
  // which would make the row taller.
  return item.additional.isEmpty() ? item.description : item.description + u'\n' + item.additional;
}

ReportBand itemRow(const NfeItem& item) {
  const QString description = itemDescription(item);
  // The code and the description are the texts that wrap, so the taller of them decides the row.
  // They are measured with the widths and style used for drawing; a difference would leave too
  // much or too little room.
  const double textHeight = std::max(ReportCanvas::paragraphHeight(description, kColumns[1].width, kItemText),
                                     ReportCanvas::paragraphHeight(item.code, kColumns[0].width, kItemText));
  // A text 6 mm high gives a row of 6.8 mm, one of 2 mm the minimum of 3.4 mm.
  const double height = std::max(kItemLine, textHeight + 0.8);
  return {height, [item, description, height](ReportCanvas& c, const BandContext&) {
            // In the order of kColumns, one cell for each entry.
            const QString cells[] = {item.code,
                                     description,
                                     item.ncm,
                                     item.cst,
                                     item.cfop,
                                     item.unit,
                                     amount(item.quantity),
                                     amount(item.unitValue),
                                     amount(item.total),
                                     amount(item.icmsBase),
                                     amount(item.icmsValue),
                                     amount(item.ipiValue),
                                     amount(item.icmsRate),
                                     amount(item.ipiRate)};
            double left = 0;
            for (size_t i = 0; i < std::size(kColumns); ++i) {
              const Column& column = kColumns[i];
              // Each frame takes the full height of the row, so the column lines run on without
              // gaps into the next row.
              c.frame({left, 0, column.width, height});
              Style style = kItemText;
              if (i < 2) {
                c.paragraph({left, 0.3, column.width, height - 0.3}, cells[i], style);
              } else {
                // Numbers go to the right and short codes to the centre, both at the top, level
                // with the first line of the description.
                style.alignment = (column.number ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignTop;
                c.text({left, 0.3, column.width, kItemLine - 0.3}, cells[i], style);
              }
              left += column.width;
            }
          }};
}

// The additional data close the first page, as tall as their text needs within bounds.
ReportBand additionalData(const NfeInvoice& nfe) {
  // The tax authority's text comes first, and an empty part is left out so that no blank line
  // appears.
  QStringList parts;
  for (const QString& part : {nfe.fiscoInfo, nfe.complementaryInfo})
    if (!part.isEmpty())
      parts << part;
  const QString text = parts.join(u'\n');
  constexpr double kInfoWidth = 132;
  // textBox keeps 3 mm for itself, so the added 4 mm leave 1 mm spare. A text of 30 mm gives a box
  // of 34, one of 10 mm the minimum of 24, and one of 90 mm the maximum of 70.
  const double box = std::clamp(ReportCanvas::paragraphHeight(text, kInfoWidth, kItemText) + 4, 24.0, 70.0);
  return {kSectionHeight + box, [text, box](ReportCanvas& c, const BandContext&) {
            section(c, 0, QStringLiteral("DADOS ADICIONAIS"));
            textBox(c, {0, kSectionHeight, kInfoWidth, box}, QStringLiteral("INFORMAÇÕES COMPLEMENTARES"), text, kItemText);
            // The remaining 66.9 mm form an empty box as tall as its neighbour.
            textBox(c, {kInfoWidth, kSectionHeight, kWidth - kInfoWidth, box}, QStringLiteral("RESERVADO AO FISCO"), QString(),
                    kItemText);
          }};
}

// Marks over the whole page, seen through: a cancelled invoice, a document of the test
// environment.
ReportBand marks(const NfeInvoice& nfe, const DanfeOptions& options) {
  // The same flag adds the cancellation line in pageHeader, so the mark and the line appear
  // together.
  const bool cancelled = options.cancelled;
  const bool homologation = nfe.environment == QStringLiteral("2");
  // A height of 0, because the marks are placed by their own offsets on the page and take no room.
  // They can both appear: one spans 120 to 148 mm, the other 165 to 181 mm. The alpha of 130 out
  // of 255 lets about half of what lies below show.
  return {0, [cancelled, homologation](ReportCanvas& c, const BandContext&) {
            if (cancelled)
              c.text({0, 120, kWidth, 28}, QStringLiteral("CANCELADA"),
                     {.points = 60, .bold = true, .alignment = Qt::AlignCenter, .color = QColor(200, 0, 0, 130)});
            if (homologation)
              c.text({0, 165, kWidth, 16}, QStringLiteral("SEM VALOR FISCAL"),
                     {.points = 40, .bold = true, .alignment = Qt::AlignCenter, .color = QColor(90, 90, 90, 130)});
          }};
}

}  // namespace

// Puts the bands into their places in the report. The body runs from recipient to items, while the
// receipt strip, page header, additional data and marks are set apart from it.
Report danfeReport(const NfeInvoice& nfe, const DanfeOptions& options) {
  Report report;
  report.title = QStringLiteral("DANFE ") + nfe.key;
  report.orientation = QPageLayout::Portrait;
  report.marginsMm = kMargins;
  report.titleBand = receiptStrip(nfe);
  report.pageHeader = pageHeader(nfe, options);
  report.body = {recipientBlock(nfe)};
  // Printed when there are instalments or a bill; with neither, the taxes follow the recipient
  // directly.
  if (!nfe.instalments.empty() || hasBill(nfe))
    report.body.push_back(instalmentsBlock(nfe));
  report.body.push_back(taxBlock(nfe.totals));
  report.body.push_back(carrierBlock(nfe));
  // Has to stand right before the item rows it names; an invoice without items still prints it.
  report.body.push_back(itemHeader());
  for (const NfeItem& item : nfe.items)
    report.body.push_back(itemRow(item));
  report.firstPageFooter = additionalData(nfe);
  report.pageOverlay = marks(nfe, options);
  return report;
}
