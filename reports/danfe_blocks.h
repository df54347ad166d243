#pragma once

#include "reports/engine/report.h"

struct NfeParty;

// The pieces the DANFE and the event prints share: portrait A4 with the DANFE's margins,
// boxed fields with a small caption over their value, and the emitter's block.
namespace danfe {

inline constexpr double kWidth = 198.9;  // A4 inside 6 mm at the left and 5.1 mm at the right
inline const QMarginsF kMargins{6, 8, 5.1, 8};
inline constexpr double kFieldHeight = 7;
inline constexpr double kSectionHeight = 3.5;

// The DANFE's type: Liberation Serif and Mono, metric twins of Times New Roman and Courier
// New, the faces its layout rules name.
inline const QString kSerif = QStringLiteral("Liberation Serif");
inline const QString kMono = QStringLiteral("Liberation Mono");

// Captions outside the items' table: 6 points at least, in capitals.
inline const ReportCanvas::Style kCaption{.points = 6, .family = kSerif};
inline const ReportCanvas::Style kValue{.points = 7.5, .family = kSerif};
inline const ReportCanvas::Style kSection{.points = 6, .bold = true, .family = kSerif};

// One boxed field of a row; a width of 0 takes what is left of the row.
struct Cell {
  QString caption;
  double width;
  QString value;
  Qt::Alignment alignment = Qt::AlignLeft;
  bool bold = false;
};

void field(ReportCanvas& c, const QRectF& mm, const QString& caption, const QString& value,
           Qt::Alignment alignment = Qt::AlignLeft, bool bold = false);
void fieldRow(ReportCanvas& c, double top, const std::vector<Cell>& cells, double height = kFieldHeight);
void section(ReportCanvas& c, double top, const QString& title);
// A boxed text of several lines under its caption, as tall as the area.
void textBox(ReportCanvas& c, const QRectF& mm, const QString& caption, const QString& text,
             const ReportCanvas::Style& style);

// Street, number and complement of a party's address.
QString partyStreet(const NfeParty& party);

// The emitter's name, fantasy name, address and telephone, the logo at the left when given.
void emitterBlock(ReportCanvas& c, const QRectF& mm, const NfeParty& emitter, const QImage& logo);

}  // namespace danfe
