#include "reports/engine/report.h"

#include "platform/private_file.h"
#include "shared/core/errors.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kPaddingMm = 0.5;
constexpr double kFloorPoints = 5;  // the smallest type a figure is still read in

// Amounts, percentages, dates, times and codes: digits and their separators only.
bool isFigure(const QString& text) {
  static const QRegularExpression figure(QStringLiteral("^[-+]?[0-9][0-9.,/: ]*%?$"));
  return figure.match(text.trimmed()).hasMatch();
}

QFont fontOf(const ReportCanvas::Style& style) {
  QFont font(style.family.isEmpty() ? QStringLiteral("DejaVu Sans") : style.family);
  font.setPointSizeF(style.points);
  font.setBold(style.bold);
  return font;
}

// Paragraphs are measured at the resolution the PDFs are written with.
constexpr int kMeasuringDpi = 300;
const QImage& measuringDevice() {
  static const QImage image = [] {
    QImage i(1, 1, QImage::Format_Mono);
    i.setDotsPerMeterX(qRound(kMeasuringDpi / kMmPerInch * 1000));
    i.setDotsPerMeterY(qRound(kMeasuringDpi / kMmPerInch * 1000));
    return i;
  }();
  return image;
}

// The first band of each page, by index into the body; pages start where a band no longer fits.
struct Layout {
  std::vector<size_t> pageStarts;
  std::vector<std::vector<size_t>> repeatedHeaders;  // per page: the open group headers, outermost first
};

Layout paginate(const Report& report, double pageHeight) {
  Layout layout{{0}, {{}}};
  double used = report.titleBand.height + report.pageHeader.height;
  double room = pageHeight - report.firstPageFooter.height;
  std::vector<size_t> open;  // the headers of the groups the current band belongs to
  const auto closeFrom = [&](int level) {
    std::erase_if(open, [&](size_t h) { return report.body[h].level >= level; });
  };
  for (size_t i = 0; i < report.body.size(); ++i) {
    const ReportBand& band = report.body[i];
    if (band.repeatsOnNewPage)
      closeFrom(band.level);
    if (band.leavesLevel >= 0)
      closeFrom(band.leavesLevel);
    // A band taller than a page stays where it starts rather than leaving an empty page.
    if ((band.startsPage || used + band.height > room) && i > layout.pageStarts.back()) {
      layout.pageStarts.push_back(i);
      layout.repeatedHeaders.push_back(open);
      used = report.pageHeader.height;
      for (size_t h : open)
        used += report.body[h].height;
      room = pageHeight;
    }
    if (band.repeatsOnNewPage)
      open.push_back(i);
    if (band.closesLevel >= 0)
      closeFrom(band.closesLevel);
    used += band.height;
  }
  return layout;
}

// The width in mm a single line takes at the resolution the PDFs are written with.
double lineWidthMm(const QString& text, const QFont& font) {
  return QFontMetricsF(font, &measuringDevice()).horizontalAdvance(text) / (kMeasuringDpi / kMmPerInch);
}

}  // namespace

ReportColumns::ReportColumns(std::vector<Column> columns)
    : declared_(std::move(columns)), needed_(declared_.size(), 0.0) {}

void ReportColumns::hold(size_t column, const QString& value, const ReportCanvas::Style& style) {
  if (!isFigure(value))
    return;
  QFont font = fontOf(style);
  font.setPointSizeF(std::min(style.points, kFloorPoints));
  // A little over the measure: a printer's metrics may run slightly wider.
  const double needed = lineWidthMm(value, font) * 1.04 + 2 * kPaddingMm;
  if (needed > needed_[column]) {
    needed_[column] = needed;
    dirty_ = true;
  }
}

void ReportColumns::settle() const {
  if (!dirty_)
    return;
  settled_ = declared_;
  double lacking = 0, textWidth = 0;
  for (size_t i = 0; i < declared_.size(); ++i) {
    if (declared_[i].text)
      textWidth += declared_[i].width;
    else
      lacking += std::max(0.0, needed_[i] - declared_[i].width);
  }
  // A text column keeps a third of its width at least; past that the figures run over.
  const double given = std::min(lacking, textWidth * 2 / 3);
  const double granted = lacking > 0 ? given / lacking : 0;
  std::vector<double> change(declared_.size(), 0.0);
  for (size_t i = 0; i < declared_.size(); ++i)
    change[i] = declared_[i].text ? -given * declared_[i].width / textWidth
                                  : std::max(0.0, needed_[i] - declared_[i].width) * granted;
  for (size_t i = 0; i < declared_.size(); ++i) {
    settled_[i].width += change[i];
    for (size_t j = 0; j < declared_.size(); ++j)
      if (declared_[j].left < declared_[i].left)
        settled_[i].left += change[j];
  }
  dirty_ = false;
}

QRectF ReportColumns::cell(size_t column, double top, double height) const {
  settle();
  return {settled_[column].left, top, settled_[column].width, height};
}

QRectF ReportColumns::span(size_t first, size_t last, double top, double height) const {
  settle();
  return {settled_[first].left, top, settled_[last].left + settled_[last].width - settled_[first].left, height};
}

ReportCanvas::ReportCanvas(QPainter& painter, double dotsPerMm, double top)
    : painter_(painter), dotsPerMm_(dotsPerMm), top_(top) {}

QRectF ReportCanvas::toDevice(const QRectF& mm) const {
  return {mm.x() * dotsPerMm_, (mm.y() + top_) * dotsPerMm_, mm.width() * dotsPerMm_, mm.height() * dotsPerMm_};
}

void ReportCanvas::box(const QRectF& area, const Style& style) {
  if (style.background.isValid())
    painter_.fillRect(area, style.background);
  if (style.frame) {
    painter_.setPen(QPen(Qt::black, 0));
    painter_.drawRect(area);
  }
}

void ReportCanvas::text(const QRectF& mm, const QString& text, const Style& style) {
  const QRectF area = toDevice(mm);
  box(area, style);
  const QRectF inner = area.adjusted(dotsPerMm_ * kPaddingMm, 0, -dotsPerMm_ * kPaddingMm, 0);
  QFont font = fontOf(style);
  QString shown = text;
  int flags = int(style.alignment) | Qt::TextSingleLine;
  const auto width = [&](const QFont& f) { return QFontMetricsF(f, painter_.device()).horizontalAdvance(text); };
  if (width(font) > inner.width()) {
    if (isFigure(text)) {
      // A figure cut short reads as another one: it shrinks down to a floor and past that
      // runs over its cell's edge rather than losing a digit.
      while (font.pointSizeF() > kFloorPoints && width(font) > inner.width())
        font.setPointSizeF(std::max(kFloorPoints, font.pointSizeF() - 0.5));
      flags |= Qt::TextDontClip;
    } else {
      shown = QFontMetricsF(font, painter_.device()).elidedText(text, Qt::ElideRight, inner.width());
    }
  }
  painter_.setFont(font);
  painter_.setPen(style.color);
  painter_.drawText(inner, flags, shown);
}

void ReportCanvas::paragraph(const QRectF& mm, const QString& text, const Style& style) {
  const QRectF area = toDevice(mm);
  box(area, style);
  painter_.save();
  painter_.setClipRect(area);
  painter_.setFont(fontOf(style));
  painter_.setPen(style.color);
  const Qt::Alignment horizontal = style.alignment & Qt::AlignHorizontal_Mask;
  painter_.drawText(area.adjusted(dotsPerMm_ * kPaddingMm, 0, -dotsPerMm_ * kPaddingMm, 0),
                    int(horizontal | Qt::AlignTop) | Qt::TextWordWrap, text);
  painter_.restore();
}

double ReportCanvas::paragraphHeight(const QString& text, double widthMm, const Style& style) {
  const double dotsPerMm = kMeasuringDpi / kMmPerInch;
  const QFontMetricsF metrics(fontOf(style), &measuringDevice());
  // Narrower than drawn: a printer's font metrics may run slightly wider than these.
  const double width = (widthMm - 2 * kPaddingMm) * dotsPerMm * 0.96;
  return metrics.boundingRect(QRectF(0, 0, width, 1e9), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text).height()
         / dotsPerMm;
}

namespace {

bool fitsOneLine(const QString& text, double widthMm, const ReportCanvas::Style& style) {
  return lineWidthMm(text, fontOf(style)) * 1.04 + 2 * kPaddingMm <= widthMm;
}

// Wrapped texts break at blanks, and a word longer than a line (an e-mail, an address
// without blanks) inside itself rather than running out of its place.
QTextOption flowOption(const ReportCanvas::Style& style) {
  QTextOption option(style.alignment & Qt::AlignHorizontal_Mask);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  return option;
}

double flowHeight(const QString& text, double widthMm, const ReportCanvas::Style& style) {
  const double dotsPerMm = kMeasuringDpi / kMmPerInch;
  QImage device = measuringDevice();
  QPainter painter(&device);
  painter.setFont(fontOf(style));
  // Narrower than drawn, as for paragraphs.
  const double width = (widthMm - 2 * kPaddingMm) * dotsPerMm * 0.96;
  return painter.boundingRect(QRectF(0, 0, width, 1e9), text, flowOption(style)).height() / dotsPerMm;
}

// The room above and below a line of text centred in a line of that height.
double lineMargin(double line, const ReportCanvas::Style& style) {
  const double spacing = QFontMetricsF(fontOf(style), &measuringDevice()).lineSpacing() / (kMeasuringDpi / kMmPerInch);
  return std::max(0.0, (line - spacing) / 2);
}

}  // namespace

void ReportCanvas::wrapped(const QRectF& mm, const QString& text, double line, const Style& style) {
  const QRectF area = toDevice(mm);
  box(area, style);
  if (fitsOneLine(text, mm.width(), style)) {
    Style plain = style;
    plain.background = QColor();
    plain.frame = false;
    this->text({mm.x(), mm.y(), mm.width(), line}, text, plain);
    return;
  }
  painter_.save();
  painter_.setClipRect(area);
  painter_.setFont(fontOf(style));
  painter_.setPen(style.color);
  const double padding = dotsPerMm_ * kPaddingMm;
  painter_.drawText(area.adjusted(padding, dotsPerMm_ * lineMargin(line, style), -padding, 0), text, flowOption(style));
  painter_.restore();
}

double ReportCanvas::wrappedHeight(const QString& text, double widthMm, double line, const Style& style) {
  if (fitsOneLine(text, widthMm, style))
    return line;
  return std::max(line, flowHeight(text, widthMm, style) + 2 * lineMargin(line, style));
}

double ReportCanvas::lineHeight(const Style& style) {
  return QFontMetricsF(fontOf(style), &measuringDevice()).lineSpacing() / (kMeasuringDpi / kMmPerInch);
}

QStringList ReportCanvas::wrappedLines(const QString& text, double widthMm, const Style& style) {
  const double dotsPerMm = kMeasuringDpi / kMmPerInch;
  // Narrower than drawn, as for paragraphs, so that a line drawn alone breaks no further.
  const double width = (widthMm - 2 * kPaddingMm) * dotsPerMm * 0.96;
  QStringList lines;
  for (const QString& paragraph : text.split(u'\n')) {
    QTextLayout layout(paragraph, fontOf(style), &measuringDevice());
    layout.setTextOption(flowOption(style));
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    if (paragraph.isEmpty())
      lines << QString();
  }
  return lines;
}

void ReportCanvas::fill(const QRectF& mm, const QColor& color) { painter_.fillRect(toDevice(mm), color); }

void ReportCanvas::line(const QLineF& mm, Qt::PenStyle style) {
  // A pen of its own width, so that dashes keep their length on every resolution.
  painter_.setPen(QPen(QBrush(Qt::black), dotsPerMm_ * 0.15, style));
  painter_.drawLine(toDevice(QRectF(mm.p1(), QSizeF())).topLeft(), toDevice(QRectF(mm.p2(), QSizeF())).topLeft());
}

void ReportCanvas::frame(const QRectF& mm, const QColor& fill) {
  const QRectF area = toDevice(mm);
  if (fill.isValid())
    painter_.fillRect(area, fill);
  painter_.setPen(QPen(Qt::black, 0));
  painter_.drawRect(area);
}

void ReportCanvas::picture(const QRectF& mm, const QImage& image) {
  if (image.isNull())
    return;
  // Scaled to fit without distortion, at the top left of its place.
  const QRectF area = toDevice(mm);
  const QSizeF size = QSizeF(image.size()).scaled(area.size(), Qt::KeepAspectRatio);
  painter_.drawImage(QRectF(area.topLeft(), size), image);
}

int renderReport(const Report& report, QPagedPaintDevice& device) {
  device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), report.orientation, report.marginsMm, QPageLayout::Millimeter));
  const QPageLayout page = device.pageLayout();
  const double pageHeight = page.paintRect(QPageLayout::Millimeter).height();
  const Layout layout = paginate(report, pageHeight);
  const int pageCount = int(layout.pageStarts.size());

  QPainter painter(&device);
  if (!painter.isActive())
    throw AppError(QStringLiteral("Não foi possível gerar o relatório \"%1\"").arg(report.title));
  const double dotsPerMm = device.logicalDpiY() / kMmPerInch;
  for (int p = 0; p < pageCount; ++p) {
    if (p > 0)
      device.newPage();
    const BandContext context{p + 1, pageCount};
    double top = 0;
    const auto draw = [&](const ReportBand& band) {
      if (band.draw) {
        ReportCanvas canvas(painter, dotsPerMm, top);
        band.draw(canvas, context);
      }
      top += band.height;
    };
    if (p == 0)
      draw(report.titleBand);
    draw(report.pageHeader);
    for (size_t header : layout.repeatedHeaders[size_t(p)])
      draw(report.body[header]);
    const size_t end = p + 1 < pageCount ? layout.pageStarts[size_t(p) + 1] : report.body.size();
    for (size_t i = layout.pageStarts[size_t(p)]; i < end; ++i)
      draw(report.body[i]);
    if (p == 0) {
      top = pageHeight - report.firstPageFooter.height;
      draw(report.firstPageFooter);
    }
    top = 0;
    draw(report.pageOverlay);
  }
  return pageCount;
}

void writeReportPdf(const Report& report, const QString& path) {
  // Reports hold client data: the file is the user's alone from its first byte.
  QFile file(path);
  if (!openOwnerOnly(file))
    throw AppError(QStringLiteral("Não foi possível gravar o PDF %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
  QPdfWriter pdf(&file);
  pdf.setTitle(report.title);
  pdf.setCreator(QStringLiteral("quintora"));
  pdf.setResolution(300);
  renderReport(report, pdf);
}
