/*
 * Builds the printable report of a single event of an NF-e, such as a correction letter or a
 * cancellation. Each helper turns part of the event or invoice into a band with a fixed height and
 * a drawing function, and eventReport stacks them under a header repeated on every page. Heights
 * are decided while building, whereas drawing happens later, once renderReport has paginated. The
 * drawing functions therefore capture their data by value and may run after the caller's event and
 * invoice are gone.
 */
#include "reports/event_report.h"

#include "reports/barcode.h"
#include "reports/danfe_blocks.h"
#include "reports/nfe_document.h"
#include "reports/nfe_format.h"

using namespace danfe;

namespace {

using Style = ReportCanvas::Style;

// Used both to measure and to draw the running text. The two must agree, or a box would no longer
// match the height of its text.
const Style kText{.points = 8, .family = kSerif};

// Two event types have a fixed heading; any other type shows its own description in capitals.
QString eventTitle(const NfeEvent& event) {
  if (event.type == QStringLiteral("110110"))
    return QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA");
  if (event.type == QStringLiteral("110111"))
    return QStringLiteral("CANCELAMENTO DE NF-e");
  return event.description.toUpper();
}

QString environmentText(const QString& code) {
  if (code == QStringLiteral("1"))
    return QStringLiteral("1 - Produção");
  if (code == QStringLiteral("2"))
    return QStringLiteral("2 - Homologação");
  // An unknown code is printed as it came rather than hidden.
  return code;
}

// The frame takes 30 of the 32 mm, leaving a 2 mm gap before the next band. The page numbers come
// from the context at drawing time, since the total is not known while the band is being built.
ReportBand header(const NfeEvent& event, const NfeInvoice& invoice, const QImage& logo) {
  return {32, [event, invoice, logo](ReportCanvas& c, const BandContext& page) {
            emitterBlock(c, {0, 0, 120, 30}, invoice.emitter, logo);
            const QRectF box{120, 0, kWidth - 120, 30};
            c.frame(box);
            // A paragraph rather than a single line, so a long description wraps within its 14 mm
            // instead of being elided.
            c.paragraph({box.x(), 4, box.width(), 14}, eventTitle(event), {.points = 11, .bold = true, .alignment = Qt::AlignHCenter, .family = kSerif});
            c.text({box.x(), 19, box.width(), 5}, QStringLiteral("Evento N° ") + event.sequence,
                   {.points = 9, .bold = true, .alignment = Qt::AlignCenter, .family = kSerif});
            c.text({box.x(), 25, box.width(), 4}, QStringLiteral("FOLHA %1/%2").arg(page.page).arg(page.pageCount),
                   {.points = 7, .alignment = Qt::AlignCenter, .family = kSerif});
          }};
}

// The invoice the event belongs to, identified by its key.
ReportBand invoiceBlock(const QString& key) {
  // Encoded once here and captured, not on each drawing; an empty key is never passed to the
  // encoder.
  const BarcodeBars barcode = key.isEmpty() ? BarcodeBars{} : code128(key);
  return {kSectionHeight + kFieldHeight + 13 + 1, [key, barcode](ReportCanvas& c, const BandContext&) {
            section(c, 0, QStringLiteral("NOTA FISCAL ELETRÔNICA"));
            // The fields are cut from the key by position, counted from 0: year at 2, month at 4,
            // model at 20, series at 22 and number at 25. A key with "2405" from position 2 gives
            // "05/2024", the century being fixed. QString::mid past the end returns an empty
            // string, so a short key does not fail here.
            fieldRow(c, kSectionHeight,
                     {{QStringLiteral("MODELO"), 16, key.mid(20, 2), Qt::AlignHCenter},
                      {QStringLiteral("SÉRIE"), 16, seriesText(key.mid(22, 3)), Qt::AlignHCenter},
                      {QStringLiteral("NÚMERO"), 30, invoiceNumberText(key.mid(25, 9)), Qt::AlignHCenter},
                      {QStringLiteral("MÊS / ANO DA EMISSÃO"), 30, key.mid(4, 2) + QStringLiteral("/20") + key.mid(2, 2),
                       Qt::AlignHCenter},
                      {QStringLiteral("CHAVE DE ACESSO"), 0, accessKeyGroups(key), Qt::AlignHCenter, true}});
            const QRectF bars{kWidth - 100, kSectionHeight + kFieldHeight, 100, 13};
            c.frame(bars);
            // Inset by 1 mm on each side, leaving 98 by 11 mm for the bars so that they do not
            // touch the frame.
            drawBarcode(c, bars.adjusted(1, 1, -1, -1), barcode);
          }};
}

// The declared height covers the section title, three rows and a 1 mm gap. The next band starts at
// that height whatever is drawn, so adding a row means raising the multiplier too.
ReportBand eventBlock(const NfeEvent& e) {
  return {kSectionHeight + 3 * kFieldHeight + 1, [e](ReportCanvas& c, const BandContext&) {
            section(c, 0, QStringLiteral("EVENTO"));
            fieldRow(c, kSectionHeight,
                     {{QStringLiteral("ÓRGÃO"), 18, e.organ, Qt::AlignHCenter},
                      {QStringLiteral("AMBIENTE"), 34, environmentText(e.environment)},
                      {QStringLiteral("DATA E HORA DO EVENTO"), 42, xmlDateTime(e.issuedAt), Qt::AlignHCenter},
                      {QStringLiteral("TIPO DO EVENTO"), 28, e.type, Qt::AlignHCenter},
                      {QStringLiteral("SEQUÊNCIA DO EVENTO"), 38, e.sequence, Qt::AlignHCenter, true},
                      {QStringLiteral("VERSÃO DO EVENTO"), 0, e.version, Qt::AlignHCenter}});
            // The status is joined to its reason only when there is one, so an event without a
            // status leaves the field blank instead of showing a lone dash.
            fieldRow(c, kSectionHeight + kFieldHeight,
                     {{QStringLiteral("DESCRIÇÃO DO EVENTO"), 94, e.description},
                      {QStringLiteral("STATUS"), 0, e.status.isEmpty() ? QString() : e.status + QStringLiteral(" - ") + e.reason}});
            fieldRow(c, kSectionHeight + 2 * kFieldHeight,
                     {{QStringLiteral("PROTOCOLO"), 52, e.protocol, Qt::AlignHCenter, true},
                      {QStringLiteral("DATA E HORA DO REGISTRO"), 42, xmlDateTime(e.registeredAt), Qt::AlignHCenter},
                      {QStringLiteral("AUTOR DO EVENTO (CNPJ / CPF)"), 0, cnpjCpfMask(e.authorCnpjCpf), Qt::AlignHCenter}});
          }};
}

// Captures the whole invoice by value, for the same reason of lifetime, though only the names and
// tax numbers of both parties are drawn.
ReportBand partiesBlock(const NfeInvoice& nfe) {
  return {kSectionHeight + 2 * kFieldHeight + 1, [nfe](ReportCanvas& c, const BandContext&) {
            section(c, 0, QStringLiteral("EMITENTE / DESTINATÁRIO"));
            fieldRow(c, kSectionHeight,
                     {{QStringLiteral("EMITENTE"), 140, nfe.emitter.name},
                      {QStringLiteral("CNPJ / CPF"), 0, cnpjCpfMask(nfe.emitter.cnpjCpf), Qt::AlignHCenter}});
            fieldRow(c, kSectionHeight + kFieldHeight,
                     {{QStringLiteral("DESTINATÁRIO / REMETENTE"), 140, nfe.recipient.name},
                      {QStringLiteral("CNPJ / CPF"), 0, cnpjCpfMask(nfe.recipient.cnpjCpf), Qt::AlignHCenter}});
          }};
}

// A titled box of running text, as tall as the text.
ReportBand textBlock(const QString& title, const QString& text, double minimum) {
  // The text's height plus 4 mm, but no less than the minimum: with a minimum of 30, a text of 12
  // mm gets a box of 30 and one of 40 mm gets 44. The text starts 1 mm below the frame's top,
  // which leaves 3 mm under it. The full width is passed because paragraphHeight takes off the
  // side padding itself.
  const double box = std::max(minimum, ReportCanvas::paragraphHeight(text, kWidth, kText) + 4);
  return {kSectionHeight + box + 1, [title, text, box](ReportCanvas& c, const BandContext&) {
            section(c, 0, title);
            c.frame({0, kSectionHeight, kWidth, box});
            c.paragraph({0, kSectionHeight + 1, kWidth, box - 1}, text, kText);
          }};
}

}  // namespace

// The title band, first-page footer and overlay stay at their defaults, with no height and no
// drawing, so renderReport paints nothing for them.
Report eventReport(const NfeEvent& event, const NfeInvoice& invoice, const QImage& logo) {
  Report report;
  // Also serves as the preview's window title, the suggested file name and the PDF's title.
  report.title = QStringLiteral("Evento %1 da NF-e %2").arg(event.sequence, event.key);
  report.orientation = QPageLayout::Portrait;
  report.marginsMm = kMargins;
  report.pageHeader = header(event, invoice, logo);
  // The event's own key comes first; the invoice's stands in when the event carries none.
  report.body = {invoiceBlock(event.key.isEmpty() ? invoice.key : event.key), eventBlock(event), partiesBlock(invoice)};
  // Each text gets a box only when the event has it, so no empty titled box is printed. The order
  // here is the order on paper, and a box that does not fit the rest of a page moves whole to the
  // next.
  if (!event.correction.isEmpty())
    report.body.push_back(textBlock(QStringLiteral("CORREÇÃO"), event.correction, 30));
  if (!event.justification.isEmpty())
    report.body.push_back(textBlock(QStringLiteral("JUSTIFICATIVA"), event.justification, 20));
  if (!event.conditions.isEmpty())
    report.body.push_back(textBlock(QStringLiteral("CONDIÇÕES DE USO"), event.conditions, 10));
  return report;
}
