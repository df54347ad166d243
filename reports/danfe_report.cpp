/*
 * Lays out an invoice as a printed report made of bands, each a height in millimetres worked out
 * ahead and a function that draws later. danfeReport builds them and puts them in order: receipt
 * strip, page header, body blocks, item rows, footer, continuation and overlay. The drawing
 * functions capture by value, so they do not refer back to the caller's invoice or options. The
 * item table's header and rows share one set of columns, which must have seen the figures of every
 * item before a row is measured. Heights and drawing offsets are written separately and have to
 * change together.
 */
#include "reports/danfe_report.h"

#include "reports/barcode.h"
#include "reports/danfe_blocks.h"
#include "reports/danfe_contingency.h"
#include "reports/nfe_document.h"
#include "reports/nfe_format.h"

#include <algorithm>
#include <memory>

using namespace danfe;

namespace {

using Style = ReportCanvas::Style;

const QColor kRed(200, 0, 0);
// Nº, SÉRIE, FOLHA and the entry or exit digit: bold, 10 points at least.
const Style kIdentification{.points = 10, .bold = true, .alignment = Qt::AlignCenter, .family = kSerif};
const Style kItemText{.points = 6, .family = kSerif};
const Style kDigits{.points = 7, .bold = true, .alignment = Qt::AlignCenter, .family = kMono};
// Width in mm of the receipt's right-hand box; the sentence and the signature fields get the rest,
// 162.9 mm.
constexpr double kReceiptRight = 36;
// Both the page header's height and the step between its banner lines use this, so the room
// reserved matches the lines drawn.
constexpr double kBannerLine = 4.5;

// The strip the recipient signs and sends back, cut off along the dashed line; as tall as
// its sentence needs with the longest names.
ReportBand receiptStrip(const NfeInvoice& nfe) {
  // The strings go into a single arg call, which replaces the markers in one pass: a name that
  // happens to contain "%2" stays as it is.
  const QString text =
      QStringLiteral("RECEBEMOS DE %1 OS PRODUTOS E/OU SERVIÇOS CONSTANTES DA NOTA FISCAL ELETRÔNICA INDICADA AO LADO."
                     " EMISSÃO: %2  VALOR TOTAL: R$ %3  DESTINATÁRIO: %4 - %5 - %6 - %7")
          .arg(nfe.emitter.name, xmlDate(nfe.issued), amount(nfe.totals.invoice), nfe.recipient.name,
               partyStreet(nfe.recipient), nfe.recipient.district, nfe.recipient.city + QStringLiteral("-") + nfe.recipient.uf);
  const Style sentence{.points = 6, .family = kSerif};
  const double width = kWidth - kReceiptRight;
  // Measured with the width and style the paragraph is drawn with, since any difference could cut
  // the sentence. A short sentence still gets a box of 10 mm.
  const double box = std::max(10.0, ReportCanvas::paragraphHeight(text, width, sentence) + 1);
  // Below the sentence come 8 mm of fields to sign, the dashed line at box + 9.5 and 1.5 mm of
  // space after it, 11 mm in all.
  return {box + 11, [nfe, text, sentence, width, box](ReportCanvas& c, const BandContext&) {
            c.frame({0, 0, width, box});
            c.paragraph({0, 0.5, width, box - 0.5}, text, sentence);
            field(c, {0, box, 40, 8}, QStringLiteral("DATA DE RECEBIMENTO"), QString());
            field(c, {40, box, width - 40, 8}, QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"), QString());
            const double x = width;
            // This frame spans the sentence and the signature row, hence box + 8.
            c.frame({x, 0, kReceiptRight, box + 8});
            c.text({x, 1, kReceiptRight, 5.5}, QStringLiteral("NF-e"),
                   {.points = 12, .bold = true, .alignment = Qt::AlignCenter, .family = kSerif});
            c.text({x, 7, kReceiptRight, 4.5}, QStringLiteral("Nº ") + invoiceNumberText(nfe.number), kIdentification);
            c.text({x, 11.8, kReceiptRight, 4.5}, QStringLiteral("SÉRIE ") + seriesText(nfe.series), kIdentification);
            c.line({0, box + 9.5, kWidth, box + 9.5}, Qt::DashLine);
          }};
}

// The lines under the header: the contingency's sentence, the cancellation.
QStringList bannerLines(const NfeInvoice& nfe, const DanfeOptions& options) {
  QStringList lines;
  const QString wording = contingencyWording(nfe.emission);
  if (!wording.isEmpty())
    lines << wording;
  // Only the option marks the invoice as cancelled; a cancellation protocol or time found in the
  // document does not by itself add the line.
  if (options.cancelled) {
    // The document's own cancellation protocol wins, and the one from the options fills in when it
    // is empty. The time comes from the document alone.
    QString cancellation = QStringLiteral("NF-e CANCELADA - PROTOCOLO DE CANCELAMENTO ") +
                           (nfe.cancellationProtocol.isEmpty() ? options.cancellationProtocol : nfe.cancellationProtocol);
    if (!nfe.cancelledAt.isEmpty())
      cancellation += QStringLiteral(" - ") + xmlDateTime(nfe.cancelledAt);
    lines << cancellation;
  }
  return lines;
}

// The box of the document's identification: DANFE, entry or exit, number, series, page.
void identificationBox(ReportCanvas& c, double x, double width, const NfeInvoice& nfe, const BandContext& page) {
  // 34 mm is also the height of the emitter's block and of the three key boxes, so the top row of
  // the header ends on one line.
  c.frame({x, 0, width, 34});
  c.text({x, 0.3, width, 4.8}, QStringLiteral("DANFE"), {.points = 12, .bold = true, .alignment = Qt::AlignCenter, .family = kSerif});
  c.paragraph({x, 5, width, 7.6}, QStringLiteral("DOCUMENTO AUXILIAR DA NOTA FISCAL ELETRÔNICA"),
              {.points = 6, .alignment = Qt::AlignHCenter, .family = kSerif});
  // Both legends stop 8.5 mm short of the box's right edge, which leaves the digit's frame,
  // starting 8 mm from that edge, clear of them.
  c.text({x + 1.5, 12.8, width - 10, 2.6}, QStringLiteral("0 - ENTRADA"), {.points = 6.5, .family = kSerif});
  c.text({x + 1.5, 15.4, width - 10, 2.6}, QStringLiteral("1 - SAÍDA"), {.points = 6.5, .family = kSerif});
  // A copy, because the shared style is also used without a frame for the number, series and page.
  Style digit = kIdentification;
  digit.frame = true;
  c.text({x + width - 8, 12.9, 5.5, 4.8}, nfe.direction, digit);
  c.text({x, 18.3, width, 4.2}, QStringLiteral("Nº ") + invoiceNumberText(nfe.number), kIdentification);
  c.text({x, 22.5, width, 4.2}, QStringLiteral("SÉRIE ") + seriesText(nfe.series), kIdentification);
  // The page and the page count arrive with the context at drawing time, so this text cannot be
  // prepared with the rest of the header.
  c.text({x, 26.7, width, 4.2}, QStringLiteral("FOLHA %1/%2").arg(page.page).arg(page.pageCount), kIdentification);
}

// The emitter, the DANFE box with the page, the key with its barcode, the nature of the
// operation with the protocol (or, on a security form, the contingency data and their
// barcode) and the emitter's registrations: the top of every page.
ReportBand pageHeader(const NfeInvoice& nfe, const DanfeOptions& options) {
  // The bars are worked out here once and captured, not encoded again for each page the header is
  // drawn on.
  const BarcodeBars barcode = code128(nfe.key);
  const bool contingency = hasContingencyData(nfe.emission);
  // An empty text stands for "no contingency data" inside the drawing function, which tests it
  // instead of the form of emission. On a security form it is never empty, as contingencyData pads
  // its fields to a fixed width.
  const QString data = contingency ? contingencyData(nfe) : QString();
  const BarcodeBars dataBarcode = contingency ? code128(data) : BarcodeBars{};
  const QImage logo = options.logo;
  const QStringList banner = bannerLines(nfe, options);
  // The boxes end at 34 + 7 + 7 = 48 mm and 1 mm of space follows. Each banner line adds 4.5 mm
  // and the group another 0.5: two lines give 49 + 0.5 + 9 = 58.5 mm.
  const double height = 49 + (banner.isEmpty() ? 0 : 0.5 + kBannerLine * double(banner.size()));
  return {height, [nfe, logo, barcode, data, dataBarcode, banner](ReportCanvas& c, const BandContext& page) {
            // The key's column starts at 76 + 33 = 109 mm and has the remaining 89.9 mm.
            const double emitterWidth = 76, danfeWidth = 33, keyLeft = emitterWidth + danfeWidth;
            const double keyWidth = kWidth - keyLeft;
            emitterBlock(c, {0, 0, emitterWidth, 34}, nfe.emitter, logo);
            identificationBox(c, emitterWidth, danfeWidth, nfe, page);

            c.frame({keyLeft, 0, keyWidth, 13});
            drawBarcode(c, {keyLeft + 1, 1, keyWidth - 2, 11}, barcode);
            c.frame({keyLeft, 13, keyWidth, 8});
            c.text({keyLeft, 13.3, keyWidth, 2.4}, QStringLiteral("CHAVE DE ACESSO"), kCaption);
            c.text({keyLeft, 15.6, keyWidth, 5}, accessKeyGroups(nfe.key), kDigits);
            c.frame({keyLeft, 21, keyWidth, 13});
            // The third box holds either the note on where to check the invoice or, with
            // contingency data, the second barcode in the same place.
            if (data.isEmpty())
              c.paragraph({keyLeft + 2, 23, keyWidth - 4, 10},
                          QStringLiteral("CONSULTA DE AUTENTICIDADE NO PORTAL NACIONAL DA NF-E WWW.NFE.FAZENDA.GOV.BR/PORTAL"
                                         " OU NO SITE DA SEFAZ AUTORIZADORA"),
                          {.points = 7, .alignment = Qt::AlignHCenter, .family = kSerif});
            else
              drawBarcode(c, {keyLeft + 1, 22, keyWidth - 2, 11}, dataBarcode);

            // Without a protocol the field stays blank, with no lone dash or time.
            const QString protocol =
                nfe.protocol.isEmpty() ? QString() : nfe.protocol + QStringLiteral(" - ") + xmlDateTime(nfe.authorisedAt);
            // The first field is as wide as the emitter and the DANFE box together, so its right
            // edge continues the left edge of the key's column. The second field shows the
            // protocol, or the contingency digits that the second barcode encodes.
            fieldRow(c, 34,
                     {{QStringLiteral("NATUREZA DA OPERAÇÃO"), keyLeft, nfe.nature},
                      data.isEmpty() ? Cell{QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"), 0, protocol, Qt::AlignHCenter, true}
                                     : Cell{QStringLiteral("DADOS DA NF-E"), 0, accessKeyGroups(data), Qt::AlignHCenter, true}});
            // 41 is the row above, at 34, plus the default field height of 7. These offsets are
            // plain numbers, so a change of kFieldHeight has to be carried into them, into the
            // 48.5 below and into the 49 of the band's height.
            fieldRow(c, 41,
                     {{QStringLiteral("INSCRIÇÃO ESTADUAL"), kWidth / 3, nfe.emitter.ie},
                      {QStringLiteral("INSCRIÇÃO ESTADUAL DO SUBST. TRIBUT."), kWidth / 3, nfe.emitter.iest},
                      {QStringLiteral("CNPJ / CPF"), 0, cnpjCpfMask(nfe.emitter.cnpjCpf)}});
            // Half a millimetre under the last row, the 0.5 that the band's height adds when there
            // is a banner.
            double top = 48.5;
            for (const QString& line : banner) {
              c.text({0, top, kWidth, kBannerLine}, line,
                     {.points = 8, .bold = true, .alignment = Qt::AlignCenter, .color = kRed, .family = kSerif});
              top += kBannerLine;
            }
          }};
}

// The fixed widths of each row add up to 160 mm, so the last field, of width 0, gets 38.9 mm in
// all three and the dates and the time stand in one column. The extra 1 mm in the height is the
// gap before the next block.
ReportBand recipientBlock(const NfeInvoice& nfe) {
  return {kSectionHeight + 3 * kFieldHeight + 1, [nfe](ReportCanvas& c, const BandContext&) {
            const NfeParty& d = nfe.recipient;
            section(c, 0, QStringLiteral("DESTINATÁRIO / REMETENTE"));
            const double top = kSectionHeight;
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

// A discount alone does not make a bill, though billLine prints it once one of these three is
// there.
bool hasBill(const NfeInvoice& nfe) {
  return !nfe.billNumber.isEmpty() || !nfe.billOriginal.isEmpty() || !nfe.billNet.isEmpty();
}

// The bill's own figures, each only when the document gives it.
QString billLine(const NfeInvoice& nfe) {
  QStringList parts;
  // The test is on the text as formatted for print, not on the document's raw figure.
  const auto add = [&parts](const char* caption, const QString& value) {
    if (!value.isEmpty())
      parts << QString::fromUtf8(caption) + value;
  };
  add("Fatura: ", nfe.billNumber);
  add("Valor original: R$ ", amount(nfe.billOriginal));
  add("Desconto: R$ ", amount(nfe.billDiscount));
  add("Valor líquido: R$ ", amount(nfe.billNet));
  return parts.join(QStringLiteral("    "));
}

// Six instalments a row under the bill's own figures, which wrap rather than lose one.
ReportBand instalmentsBlock(const NfeInvoice& nfe) {
  constexpr int kPerRow = 6;
  constexpr double kCellHeight = 8.5, kBillLine = 4.5;
  const Style billStyle{.points = 7, .frame = true, .family = kSerif};
  // Without a bill the text is empty and its height 0, so the instalments move up right under the
  // section's title.
  const QString bill = hasBill(nfe) ? billLine(nfe) : QString();
  // Width, line height and style must be those of the wrapped call below, or the instalments would
  // overlap the bill or leave a gap.
  const double billHeight = bill.isEmpty() ? 0 : ReportCanvas::wrappedHeight(bill, kWidth, kBillLine, billStyle);
  // Rounds up to whole rows: 6 instalments give 11 / 6 = 1 row, 7 give 12 / 6 = 2, and none give 5
  // / 6 = 0.
  const int rows = int((nfe.instalments.size() + kPerRow - 1) / kPerRow);
  return {kSectionHeight + billHeight + rows * kCellHeight + 1,
          [nfe, bill, billHeight, billStyle](ReportCanvas& c, const BandContext&) {
            section(c, 0, QStringLiteral("FATURA / DUPLICATAS"));
            if (!bill.isEmpty())
              c.wrapped({0, kSectionHeight, kWidth, billHeight}, bill, kBillLine, billStyle);
            const double width = kWidth / kPerRow;
            const Style line{.points = 6, .family = kSerif};
            Style value = line;
            value.alignment = Qt::AlignRight | Qt::AlignVCenter;
            constexpr double kValueCaption = 10;
            for (size_t i = 0; i < nfe.instalments.size(); ++i) {
              const NfeInstalment& dup = nfe.instalments[i];
              // The remainder picks the column and the whole quotient the row, so the division
              // must happen before the conversion to double. Instalment index 7 lands in column 1,
              // 33.15 mm from the left, on the second row.
              const double left = double(i % kPerRow) * width;
              const double top = kSectionHeight + billHeight + double(i / kPerRow) * kCellHeight;
              c.frame({left, top, width, kCellHeight});
              c.text({left, top + 0.2, width, 2.7}, QStringLiteral("Núm.: ") + dup.number, line);
              c.text({left, top + 2.9, width, 2.7}, QStringLiteral("Venc.: ") + xmlDate(dup.due), line);
              // The value apart from its caption, so that it shrinks as a figure rather than being cut.
              c.text({left, top + 5.6, kValueCaption, 2.7}, QStringLiteral("Valor: R$"), line);
              c.text({left + kValueCaption, top + 5.6, width - kValueCaption, 2.7}, amount(dup.value), value);
            }
          }};
}

// Takes the totals alone, so its drawing function holds a copy of them and not of the whole
// invoice.
ReportBand taxBlock(const NfeTotals& t) {
  return {kSectionHeight + 2 * kFieldHeight + 1, [t](ReportCanvas& c, const BandContext&) {
            section(c, 0, QStringLiteral("CÁLCULO DO IMPOSTO"));
            const double w = kWidth / 6;
            // Formats the figure itself, so callers pass the document's raw text. Six cells of
            // 33.15 mm fill the 198.9 mm, and no cell needs the width of 0 that takes the rest.
            const auto cell = [w](const char* caption, const QString& value, bool bold = false) {
              return Cell{QString::fromUtf8(caption), w, amount(value), Qt::AlignRight, bold};
            };
            fieldRow(c, kSectionHeight,
                     {cell("BASE DE CÁLC. DO ICMS", t.icmsBase), cell("VALOR DO ICMS", t.icms),
                      cell("BASE DE CÁLC. ICMS S.T.", t.stBase), cell("VALOR DO ICMS SUBST.", t.st),
                      cell("V. APROX. DOS TRIBUTOS", t.taxes), cell("V. TOTAL DOS PRODUTOS", t.products)});
            fieldRow(c, kSectionHeight + kFieldHeight,
                     {cell("VALOR DO FRETE", t.freight), cell("VALOR DO SEGURO", t.insurance), cell("DESCONTO", t.discount),
                      cell("OUTRAS DESP. ACESSÓRIAS", t.other), cell("VALOR TOTAL DO IPI", t.ipi),
                      cell("VALOR TOTAL DA NOTA", t.invoice, true)});
          }};
}

ReportBand carrierBlock(const NfeInvoice& nfe) {
  // An invoice without volumes gets one blank volume, so the row of captions is still printed. The
  // copy is what the height counts and what is drawn, which keeps the two in step.
  std::vector<NfeVolume> volumes = nfe.volumes;
  if (volumes.empty())
    volumes.emplace_back();
  return {kSectionHeight + double(2 + volumes.size()) * kFieldHeight + 1, [nfe, volumes](ReportCanvas& c, const BandContext&) {
            const NfeParty& t = nfe.carrier;
            section(c, 0, QStringLiteral("TRANSPORTADOR / VOLUMES TRANSPORTADOS"));
            // The fixed widths here and in the address row both add up to 154 mm, which lines up
            // their last fields at 44.9 mm.
            fieldRow(c, kSectionHeight,
                     {{QStringLiteral("NOME / RAZÃO SOCIAL"), 62, t.name},
                      {QStringLiteral("FRETE POR CONTA"), 36, freightPayerText(nfe.freightPayer)},
                      {QStringLiteral("CÓDIGO ANTT"), 24, nfe.antt},
                      {QStringLiteral("PLACA DO VEÍCULO"), 22, nfe.plate},
                      {QStringLiteral("UF"), 10, nfe.plateUf, Qt::AlignHCenter},
                      {QStringLiteral("CNPJ / CPF"), 0, cnpjCpfMask(t.cnpjCpf)}});
            fieldRow(c, kSectionHeight + kFieldHeight,
                     {{QStringLiteral("ENDEREÇO"), 88, t.street},
                      {QStringLiteral("MUNICÍPIO"), 56, t.city},
                      {QStringLiteral("UF"), 10, t.uf, Qt::AlignHCenter},
                      {QStringLiteral("INSCRIÇÃO ESTADUAL"), 0, t.ie}});
            double top = kSectionHeight + 2 * kFieldHeight;
            for (const NfeVolume& v : volumes) {
              // One row per volume, captions included. 28 + 3 * 30 + 40.45 leaves 40.45 mm, so
              // both weights have the same width.
              fieldRow(c, top,
                       {{QStringLiteral("QUANTIDADE"), 28, amount(v.quantity, 0), Qt::AlignRight},
                        {QStringLiteral("ESPÉCIE"), 30, v.species},
                        {QStringLiteral("MARCA"), 30, v.brand},
                        {QStringLiteral("NUMERAÇÃO"), 30, v.numbering},
                        {QStringLiteral("PESO BRUTO"), 40.45, amount(v.grossWeight, 3), Qt::AlignRight},
                        {QStringLiteral("PESO LÍQUIDO"), 0, amount(v.netWeight, 3), Qt::AlignRight}});
              top += kFieldHeight;
            }
          }};
}

// The item columns: caption, width in mm, and whether it gives room to the figures.
struct Column {
  // A plain literal, so that the table can be constexpr; it is read as UTF-8 when the header is
  // drawn.
  const char* caption;
  double width;
  bool givesRoom;
};
// The order must match the cells of itemCells, which are paired with the columns by index. The
// widths add up to 198.9 mm, the printable width, so a column can grow only at the expense of
// another.
constexpr Column kColumns[] = {{"CÓDIGO PRODUTO", 16, false}, {"DESCRIÇÃO DO PRODUTO / SERVIÇO", 52, true},
                               {"NCM/SH", 13, false},         {"O/CST", 8, false},
                               {"CFOP", 8, false},            {"UN", 8, false},
                               {"QUANT.", 14, false},         {"VALOR UNIT.", 15, false},
                               {"VALOR TOTAL", 15, false},    {"B.CÁLC. ICMS", 14, false},
                               {"VALOR ICMS", 12, false},     {"VALOR IPI", 10, false},
                               {"ALÍQ. ICMS", 7, false},      {"ALÍQ. IPI", 6.9, false}};
// Positions in kColumns, to be updated when a column is added or moved. Columns 0 to 5 hold text,
// and from 6 on they hold figures that are right-aligned and may claim more room.
constexpr size_t kCodeColumn = 0, kDescriptionColumn = 1, kFirstFigureColumn = 6;
constexpr double kItemHeaderHeight = 5.5;
// Height of one line of an item in mm, used both to measure the wrapped cells and to draw them.
constexpr double kItemLine = 3.4;

using ItemColumns = std::shared_ptr<ReportColumns>;

// The additional text goes on a new line in the description's cell, so it wraps with the
// description and counts in the row's height.
std::vector<QString> itemCells(const NfeItem& item) {
  const QString description = item.additional.isEmpty() ? item.description : item.description + u'\n' + item.additional;
  return {item.code,
          description,
          item.ncm,
          item.cst,
          item.cfop,
          item.unit,
          amountUpTo(item.quantity, 4),
          amountUpTo(item.unitValue, 4),
          amount(item.total),
          amount(item.icmsBase),
          amount(item.icmsValue),
          amount(item.ipiValue),
          amount(item.icmsRate),
          amount(item.ipiRate)};
}

// The columns as every item's figures need them: a figure too wide even at the floor type
// takes its room from the description.
ItemColumns itemColumns(const std::vector<std::vector<QString>>& rows) {
  // Each column starts where the widths before it end: the description at 16 mm, the NCM at 68.
  std::vector<ReportColumns::Column> declared;
  double left = 0;
  for (const Column& column : kColumns) {
    declared.push_back({left, column.width, column.givesRoom});
    left += column.width;
  }
  // Shared so that the header and all the rows draw from the same widths; a separate copy changed
  // later would put their borders out of line.
  auto columns = std::make_shared<ReportColumns>(std::move(declared));
  // Runs over all the items before any row exists, because one wide figure anywhere narrows the
  // description in the whole table. The text columns are left out and make no claim.
  for (const std::vector<QString>& cells : rows)
    for (size_t i = kFirstFigureColumn; i < cells.size(); ++i)
      columns->hold(i, cells[i], kItemText);
  return columns;
}

ReportBand itemHeader(const ItemColumns& columns) {
  // The cells are asked for while drawing, so the captions follow the widths settled by the
  // figures.
  ReportBand band{kSectionHeight + kItemHeaderHeight, [columns](ReportCanvas& c, const BandContext&) {
                    section(c, 0, QStringLiteral("DADOS DOS PRODUTOS / SERVIÇOS"));
                    for (size_t i = 0; i < std::size(kColumns); ++i) {
                      const QRectF cell = columns->cell(i, kSectionHeight, kItemHeaderHeight);
                      c.frame(cell);
                      c.paragraph(cell.adjusted(0, 0.4, 0, 0), QString::fromUtf8(kColumns[i].caption),
                                  {.points = 5, .alignment = Qt::AlignHCenter, .family = kSerif});
                    }
                  }};
  // Lets a table that runs over several pages show its captions again on each new one.
  band.repeatsOnNewPage = true;
  return band;
}

// The code and the description wrap, a long code inside itself, so that both show whole.
ReportBand itemRow(std::vector<QString> cells, const ItemColumns& columns) {
  // Starts from one line, the least a row can have, and takes the taller of the two wrapping
  // cells. The description's width must be final by now: if it narrowed later, the text would need
  // more lines than the row has room for.
  double height = kItemLine;
  for (size_t i : {kCodeColumn, kDescriptionColumn})
    height = std::max(height, ReportCanvas::wrappedHeight(cells[i], columns->cell(i, 0, 0).width(), kItemLine, kItemText));
  // The cells are moved into the drawing function only after they have been measured above.
  return {height, [cells = std::move(cells), columns, height](ReportCanvas& c, const BandContext&) {
            for (size_t i = 0; i < cells.size(); ++i) {
              const QRectF cell = columns->cell(i, 0, height);
              c.frame(cell);
              // These two use the full height of the row; the other cells write on its first line,
              // level with the start of the description, while their frames run down the whole
              // row.
              if (i == kCodeColumn || i == kDescriptionColumn) {
                c.wrapped(cell, cells[i], kItemLine, kItemText);
                continue;
              }
              Style style = kItemText;
              // Figures go to the right, while the columns from NCM to unit are centred.
              style.alignment = (i >= kFirstFigureColumn ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter;
              c.text({cell.x(), 0, cell.width(), kItemLine}, cells[i], style);
            }
          }};
}

// Drawn inside the first page's footer, not as a band of the body. Its height is written again as
// serviceHeight in additionalData, and the two must agree.
ReportBand serviceBlock(const NfeInvoice& nfe) {
  return {kSectionHeight + kFieldHeight + 1, [nfe](ReportCanvas& c, const BandContext&) {
            const NfeServiceTotals& s = nfe.serviceTotals;
            section(c, 0, QStringLiteral("CÁLCULO DO ISSQN"));
            const double w = kWidth / 4;
            fieldRow(c, kSectionHeight,
                     {{QStringLiteral("INSCRIÇÃO MUNICIPAL"), w, nfe.emitter.im},
                      {QStringLiteral("VALOR TOTAL DOS SERVIÇOS"), w, amount(s.services), Qt::AlignRight},
                      {QStringLiteral("BASE DE CÁLCULO DO ISSQN"), w, amount(s.base), Qt::AlignRight},
                      {QStringLiteral("VALOR DO ISSQN"), 0, amount(s.iss), Qt::AlignRight}});
          }};
}

// Leaves 66.9 mm at the right for the box reserved to the tax authority.
constexpr double kInfoWidth = 132;
// Limits in mm for the height of the additional data's box: it keeps 24 even when there is no
// text, and beyond 70 the text goes on elsewhere.
constexpr double kInfoMinimum = 24, kInfoMaximum = 70;

// The contingency's own lines first, where the box always shows them.
QString additionalText(const NfeInvoice& nfe) {
  // Lines are kept from the top when the box is too small, so this order also decides what moves
  // to the continuation first: the end of the complementary information.
  QStringList parts = contingencyNotes(nfe);
  for (const QString& part : {nfe.fiscoInfo, nfe.complementaryInfo})
    if (!part.isEmpty())
      parts << part;
  return parts.join(u'\n');
}

// The additional data close the first page, with the services' tax above them when the
// invoice has services; the lines their box cannot hold continue on a page of their own.
struct AdditionalData {
  ReportBand footer;
  std::vector<ReportBand> continuation;
};

AdditionalData additionalData(const NfeInvoice& nfe) {
  // Broken with the width and type used for printing, so that one entry is one printed line and
  // the count can be turned into a height.
  const QStringList lines = ReportCanvas::wrappedLines(additionalText(nfe), kInfoWidth, kItemText);
  const double line = ReportCanvas::lineHeight(kItemText);
  constexpr double kTextTop = 2.8;
  // If a line were 2.5 mm high, 3 lines would need 10.8 mm and get the minimum of 24, while 40
  // lines would need 103.3 and get the maximum of 70.
  const double box = std::clamp(double(lines.size()) * line + kTextTop + 0.5, kInfoMinimum, kInfoMaximum);
  // Only whole lines count: with that line height, 70 mm hold 66.7 / 2.5 = 26 lines and the other
  // 14 continue. The minimum with the number of lines matters for a short text, where the box has
  // room for more than there are.
  const qsizetype held = std::min<qsizetype>(lines.size(), qsizetype((box - kTextTop - 0.5) / line));
  const QString first = lines.mid(0, held).join(u'\n');
  const bool services = nfe.serviceTotals.any();
  // Is 0 without services, so the additional data then start at the top of the footer.
  const double serviceHeight = services ? kSectionHeight + kFieldHeight + 1 : 0;
  AdditionalData data;
  data.footer = {serviceHeight + kSectionHeight + box, [nfe, services, serviceHeight, first, box](ReportCanvas& c, const BandContext& page) {
                   // The services' block draws from its own top at 0, which is the footer's top,
                   // and the rest is shifted down by its height.
                   if (services)
                     serviceBlock(nfe).draw(c, page);
                   const double top = serviceHeight;
                   section(c, top, QStringLiteral("DADOS ADICIONAIS"));
                   c.frame({0, top + kSectionHeight, kInfoWidth, box});
                   c.text({0, top + kSectionHeight + 0.3, kInfoWidth, 2.4}, QStringLiteral("INFORMAÇÕES COMPLEMENTARES"), kCaption);
                   c.paragraph({0, top + kSectionHeight + kTextTop, kInfoWidth, box - kTextTop}, first, kItemText);
                   textBox(c, {kInfoWidth, top + kSectionHeight, kWidth - kInfoWidth, box}, QStringLiteral("RESERVADO AO FISCO"),
                           QString(), kItemText);
                 }};
  // With all lines held, the continuation stays empty and adds nothing to the body.
  if (held == lines.size())
    return data;
  ReportBand heading{kSectionHeight + 3, [](ReportCanvas& c, const BandContext&) {
                       section(c, 0, QStringLiteral("DADOS ADICIONAIS (CONTINUAÇÃO)"));
                       c.line({0, kSectionHeight, kInfoWidth, kSectionHeight});
                       c.text({0, kSectionHeight + 0.3, kInfoWidth, 2.4}, QStringLiteral("INFORMAÇÕES COMPLEMENTARES"), kCaption);
                     }};
  // The heading opens a page of its own and comes back at the top of further pages, should the
  // remaining lines need them.
  heading.repeatsOnNewPage = true;
  heading.startsPage = true;
  data.continuation.push_back(heading);
  // One band for each line, so that a long text can be divided between pages at any line.
  for (qsizetype i = held; i < lines.size(); ++i) {
    const bool last = i + 1 == lines.size();
    data.continuation.push_back({line, [text = lines.at(i), line, last](ReportCanvas& c, const BandContext&) {
                                   // The line draws just its piece of the two side borders. With
                                   // the rule under the heading and the closing one after the last
                                   // line, the pieces form a single box.
                                   c.line({0, 0, 0, line});
                                   c.line({kInfoWidth, 0, kInfoWidth, line});
                                   if (last)
                                     c.line({0, line, kInfoWidth, line});
                                   c.text({0, 0, kInfoWidth, line}, text, kItemText);
                                 }});
  }
  return data;
}

// Marks over the whole page, seen through: a cancelled invoice, a document of the test
// environment.
ReportBand marks(const NfeInvoice& nfe, const DanfeOptions& options) {
  // Two flags are captured in place of the invoice and the options, as the drawing needs nothing
  // else.
  const bool cancelled = options.cancelled;
  const bool homologation = nfe.environment == QStringLiteral("2");
  // A height of 0, since the marks lie over the content and take no room. They may appear
  // together: one covers 120 to 148 mm, the other 165 to 181. The alpha of 130 out of 255 lets the
  // text beneath show.
  return {0, [cancelled, homologation](ReportCanvas& c, const BandContext&) {
            if (cancelled)
              c.text({0, 120, kWidth, 28}, QStringLiteral("CANCELADA"),
                     {.points = 60, .bold = true, .alignment = Qt::AlignCenter, .color = QColor(200, 0, 0, 130), .family = kSerif});
            if (homologation)
              c.text({0, 165, kWidth, 16}, QStringLiteral("SEM VALOR FISCAL"),
                     {.points = 40, .bold = true, .alignment = Qt::AlignCenter, .color = QColor(90, 90, 90, 130), .family = kSerif});
          }};
}

}  // namespace

Report danfeReport(const NfeInvoice& nfe, const DanfeOptions& options) {
  Report report;
  report.title = QStringLiteral("DANFE ") + nfe.key;
  report.orientation = QPageLayout::Portrait;
  report.marginsMm = kMargins;
  report.titleBand = receiptStrip(nfe);
  report.pageHeader = pageHeader(nfe, options);
  report.body = {recipientBlock(nfe)};
  // The block for the bill is left out entirely when there is neither an instalment nor a bill,
  // unlike the carrier's, which is printed even when blank.
  if (!nfe.instalments.empty() || hasBill(nfe))
    report.body.push_back(instalmentsBlock(nfe));
  report.body.push_back(taxBlock(nfe.totals));
  report.body.push_back(carrierBlock(nfe));
  // The cells of all items are prepared first, because the columns need every figure before the
  // first row is measured.
  std::vector<std::vector<QString>> rows;
  rows.reserve(nfe.items.size());
  for (const NfeItem& item : nfe.items)
    rows.push_back(itemCells(item));
  const ItemColumns columns = itemColumns(rows);
  report.body.push_back(itemHeader(columns));
  // Moves the cells out of rows, which is possible because itemColumns has already read them; rows
  // must not be used after this loop.
  for (std::vector<QString>& cells : rows)
    report.body.push_back(itemRow(std::move(cells), columns));
  // Comes after the items, so that the continuation closes the body. The footer goes to the first
  // page alone.
  AdditionalData additional = additionalData(nfe);
  report.firstPageFooter = std::move(additional.footer);
  for (ReportBand& band : additional.continuation)
    report.body.push_back(std::move(band));
  report.pageOverlay = marks(nfe, options);
  return report;
}
