#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QPainter;
class QPagedPaintDevice;

// Drawing on a report page in millimetres from the top left of the printable area.
class ReportCanvas {
public:
  ReportCanvas(QPainter& painter, double dotsPerMm, double top);

  struct Style {
    double points = 8;
    bool bold = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QColor background = QColor();  // none when invalid
    bool frame = false;
    QColor color = Qt::black;
    QString family = QString();  // the reports' DejaVu Sans when empty
  };
  void text(const QRectF& mm, const QString& text, const Style& style);
  void text(const QRectF& mm, const QString& text) { this->text(mm, text, Style{}); }
  // Text broken into lines at word boundaries from the top of the area, clipped to it.
  void paragraph(const QRectF& mm, const QString& text, const Style& style);
  // The height in mm a paragraph of that width takes, measured before any page exists.
  static double paragraphHeight(const QString& text, double widthMm, const Style& style);
  // A text on one line of height `line` when it fits the width, else a paragraph whose
  // lines stand where one-line texts beside it stand; a band that can grow takes its
  // height from wrappedHeight.
  void wrapped(const QRectF& mm, const QString& text, double line, const Style& style);
  static double wrappedHeight(const QString& text, double widthMm, double line, const Style& style);
  // The lines a wrapped text of that width breaks into, for a text continued over places,
  // and the height one of them takes.
  static QStringList wrappedLines(const QString& text, double widthMm, const Style& style);
  static double lineHeight(const Style& style);
  void frame(const QRectF& mm, const QColor& fill = QColor());
  void fill(const QRectF& mm, const QColor& color);
  void line(const QLineF& mm, Qt::PenStyle style = Qt::SolidLine);
  // Keeps the picture's aspect ratio inside the area.
  void picture(const QRectF& mm, const QImage& image);

private:
  QRectF toDevice(const QRectF& mm) const;
  // The cell's background and frame, as its style asks.
  void box(const QRectF& area, const Style& style);

  QPainter& painter_;
  double dotsPerMm_;
  double top_;
};

// The columns a list's headings, rows and sums share, in mm across the band. A figure too
// wide for its column even at the floor type widens the column by what it lacks, taken from
// the text columns in proportion to their width (their texts then elide), so that it runs
// over no neighbour; the columns right of a widened one move along. The widths are settled
// when a band first asks for a place, after the report has been built.
class ReportColumns {
public:
  struct Column {
    double left = 0, width = 0;
    bool text = false;  // gives room to the figures
  };
  explicit ReportColumns(std::vector<Column> columns);

  // A value drawn in the column in that style; only figures ask for room.
  void hold(size_t column, const QString& value, const ReportCanvas::Style& style);
  QRectF cell(size_t column, double top, double height) const;
  // From the left edge of `first` to the right edge of `last`.
  QRectF span(size_t first, size_t last, double top, double height) const;

private:
  void settle() const;

  std::vector<Column> declared_;
  std::vector<double> needed_;  // mm per column; 0 when its figures fit
  mutable std::vector<Column> settled_;
  mutable bool dirty_ = true;
};

// Where a band stands on the page it is drawn on.
struct BandContext {
  int page = 1;
  int pageCount = 1;
};

// A horizontal strip of the report: its height and how it draws itself at its place.
struct ReportBand {
  double height = 0;  // mm
  std::function<void(ReportCanvas&, const BandContext&)> draw;
  // Column headers are drawn again at the top of every page that continues their rows.
  bool repeatsOnNewPage = false;
  // A band that continues what an earlier page left: it starts a page of its own.
  bool startsPage = false;
  // Nested groups: a repeated header replaces the open ones of its level and deeper, and
  // a footer closes its level, so a finished group's header is not drawn again.
  int level = 0;
  int closesLevel = -1;  // none when negative
  // A band after the groups, such as overall sums: it closes that level before its place
  // is found, so a new page it starts repeats none of their headers.
  int leavesLevel = -1;
};

// A banded report: the page, the band at the top of every page, then the bands of the
// body in order, each moving to a new page when it no longer fits. The first page may
// start with a title above its page header and end with a footer at its bottom; an
// overlay is drawn over every page once its bands are drawn, from the page's top.
struct Report {
  QString title;
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  QMarginsF marginsMm{5, 5, 5, 5};
  ReportBand titleBand;
  ReportBand pageHeader;
  std::vector<ReportBand> body;
  ReportBand firstPageFooter;
  ReportBand pageOverlay;
};

// Lays out and paints every page on the device; answers the number of pages.
int renderReport(const Report& report, QPagedPaintDevice& device);
// Throws AppError when the file cannot be written.
void writeReportPdf(const Report& report, const QString& path);
