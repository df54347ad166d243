/*
 * Draws the building blocks of a DANFE page on a ReportCanvas: captioned fields, rows of them,
 * section titles, text boxes and the emitter's block. Positions are computed here from the
 * rectangle or top edge the caller gives, and nothing is kept between calls. fieldRow lays its
 * cells out through field, while emitterBlock gathers its lines first and then stacks them
 * downwards.
 */
#include "reports/danfe_blocks.h"

#include "reports/nfe_document.h"
#include "reports/nfe_format.h"

#include <algorithm>

namespace danfe {

void field(ReportCanvas& c, const QRectF& mm, const QString& caption, const QString& value, Qt::Alignment alignment,
           bool bold) {
  c.frame(mm);
  c.text({mm.x(), mm.y() + 0.3, mm.width(), 2.4}, caption, kCaption);
  ReportCanvas::Style style = kValue;
  style.bold = bold;
  style.alignment = alignment | Qt::AlignVCenter;
  // The value starts below the caption and stops 0.2 short of the frame: in a field 7 high it runs
  // from 2.6 to 6.8.
  c.text({mm.x(), mm.y() + 2.6, mm.width(), mm.height() - 2.8}, value, style);
}

void fieldRow(ReportCanvas& c, double top, const std::vector<Cell>& cells, double height) {
  double left = 0;
  for (const Cell& cell : cells) {
    // A width of zero or less takes the rest of the row, so it suits only the last cell: one after
    // it would start at the right edge.
    const double width = cell.width > 0 ? cell.width : kWidth - left;
    field(c, {left, top, width, height}, cell.caption, cell.value, cell.alignment, cell.bold);
    left += width;
  }
}

void section(ReportCanvas& c, double top, const QString& title) { c.text({0, top, kWidth, kSectionHeight}, title, kSection); }

void textBox(ReportCanvas& c, const QRectF& mm, const QString& caption, const QString& text,
             const ReportCanvas::Style& style) {
  c.frame(mm);
  c.text({mm.x(), mm.y() + 0.3, mm.width(), 2.4}, caption, kCaption);
  c.paragraph({mm.x(), mm.y() + 2.8, mm.width(), mm.height() - 3}, text, style);
}

QString partyStreet(const NfeParty& p) {
  QString street = p.street;
  if (!p.number.isEmpty())
    street += QStringLiteral(", ") + p.number;
  if (!p.complement.isEmpty())
    street += QStringLiteral(" - ") + p.complement;
  return street;
}

void emitterBlock(ReportCanvas& c, const QRectF& mm, const NfeParty& e, const QImage& logo) {
  c.frame(mm);
  c.text({mm.x(), mm.y() + 0.3, mm.width(), 2.4}, QStringLiteral("IDENTIFICAÇÃO DO EMITENTE"), kCaption);
  double left = mm.x();
  double width = mm.width();
  if (!logo.isNull()) {
    // The logo keeps its proportions inside a square at the left.
    const double side = std::min(24.0, mm.height() - 4);
    // For a block 30 high the side is 24; a 200 by 100 logo becomes 24 by 12 and sits 6 lower to
    // be centred. The text then starts 26 further right.
    QSizeF size = QSizeF(logo.size()).scaled(side, side, Qt::KeepAspectRatio);
    c.picture({left + 1 + (side - size.width()) / 2, mm.y() + 3 + (side - size.height()) / 2, size.width(), size.height()},
              logo);
    left += side + 2;
    width -= side + 2;
  }
  const ReportCanvas::Style name{.points = 8.5, .bold = true, .alignment = Qt::AlignHCenter, .family = kSerif};
  const ReportCanvas::Style fantasy{.points = 7, .bold = true, .alignment = Qt::AlignHCenter, .family = kSerif};
  const ReportCanvas::Style address{.points = 6.5, .alignment = Qt::AlignHCenter, .family = kSerif};
  // The name takes two lines at most and every other line one, cut short when too long,
  // so that the address and telephone show however long the names run.
  QStringList nameLines = ReportCanvas::wrappedLines(e.name, width, name);
  // A name wrapped into three lines or more keeps its first; the rest are joined into the second.
  if (nameLines.size() > 2)
    nameLines = {nameLines.first(), nameLines.mid(1).join(u' ')};
  std::vector<std::pair<QString, ReportCanvas::Style>> lines;
  for (const QString& line : nameLines)
    lines.emplace_back(line, name);
  lines.emplace_back(e.fantasy, fantasy);
  lines.emplace_back(partyStreet(e), address);
  lines.emplace_back(e.district, address);
  lines.emplace_back(e.city + QStringLiteral(" - ") + e.uf, address);
  // Short figures on a line of their own, which no long name cuts.
  QStringList contact;
  if (!e.cep.isEmpty())
    contact << QStringLiteral("CEP: ") + cepMask(e.cep);
  if (!e.phone.isEmpty())
    contact << QStringLiteral("Fone: ") + phoneMask(e.phone);
  lines.emplace_back(contact.join(QStringLiteral(" - ")), address);
  double top = mm.y() + 3;
  for (const auto& [text, style] : lines) {
    // An absent trade name or district takes no height, so the following lines move up.
    if (text.isEmpty())
      continue;
    const double height = ReportCanvas::lineHeight(style) + 0.3;
    // Stops at the first line that would cross the bottom edge, so in a low block the last lines,
    // contact first, are left out.
    if (top + height > mm.bottom())
      break;
    c.text({left, top, width, height}, text, style);
    top += height;
  }
}

}  // namespace danfe
