/*
 * Builds bands for list reports as a height plus a drawing function that the report runs later, so
 * whatever a function needs is captured by value or moved into it.
 */
#include "reports/report_bands.h"

#include <QDir>

ReportBand listPageHeader(const QString& title, const QString& titulo, double width, const QDateTime& printedAt) {
  // Loaded once per band rather than per page, from the process's working directory.
  const QImage logo(QDir::current().filePath(QStringLiteral("padraorel.jpg")));
  const ReportCanvas::Style number{.alignment = Qt::AlignRight | Qt::AlignVCenter};
  return {22, [=](ReportCanvas& c, const BandContext& page) {
            c.picture({0, 0, 40, 18}, logo);
            // The 105 is 45 for the logo and 60 for the right-hand block: at width 277 the title
            // ends at 217 and the page number starts at 222.
            c.text({45, 0, width - 105, 10}, title, {.points = 16, .bold = true});
            if (!titulo.isEmpty())
              c.text({45, 12, width - 105, 6}, titulo, {.bold = true});
            c.text({width - 55, 0, 55, 5}, QStringLiteral("%1 - %2").arg(page.page).arg(page.pageCount), number);
            c.text({width - 55, 5, 55, 5}, printedAt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), number);
          }};
}

ReportBand groupHeader(double height, std::function<void(ReportCanvas&)> draw, int level) {
  ReportBand band{height, [draw = std::move(draw)](ReportCanvas& c, const BandContext&) { draw(c); }};
  band.repeatsOnNewPage = true;
  band.level = level;
  return band;
}
