/*
 * Prints small reports to a PDF and reads the words back to check how columns share their width,
 * then drives the preview window with clicks, keys and the wheel. In the column tests the bands
 * are built first, and building them registers the cell texts with the shared columns. The drawing
 * code asks for the cell places later, while the PDF is written, so a wide figure in one row moves
 * the cells of the other rows too. Other tests skip the PDF and ask the columns directly for their
 * rectangles.
 */
#include "reports/engine/report.h"
#include "reports/engine/report_preview.h"
#include "tests/reports/pdf_text.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <array>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A name, an amount of 10 mm and a city; every band takes its places from the same columns.
class ReportColumnWidths : public ::testing::Test {
protected:
  ReportColumnWidths()
      : columns(std::make_shared<ReportColumns>(
            std::vector<ReportColumns::Column>{{0, 40, true}, {40, 10, false}, {50, 30, true}})) {}

  // Registers the cells right away but leaves the drawing for later. The arguments of print() are
  // complete before it starts, so the columns know the texts of every row before the first one is
  // drawn.
  ReportBand row(const QStringList& cells, const ReportCanvas::Style& style = {}) {
    for (qsizetype i = 0; i < cells.size(); ++i)
      columns->hold(size_t(i), cells[i], style);
    // The lambda runs after row() has returned, so it holds its own copies of the cells and the
    // style, and shares ownership of the columns.
    return {6, [cells, style, columns = columns](ReportCanvas& c, const BandContext&) {
              for (qsizetype i = 0; i < cells.size(); ++i) {
                ReportCanvas::Style s = style;
                // Column 1 holds the amounts; aligning them right lets amounts of different
                // lengths end at the same edge, which the first test measures.
                if (i == 1)
                  s.alignment = Qt::AlignRight | Qt::AlignVCenter;
                c.text(columns->cell(size_t(i), 0, 6), cells[i], s);
              }
            }};
  }
  // The printed lines, blanks as printed; the words with their places in `words`.
  QStringList print(std::vector<ReportBand> body) {
    Report report;
    report.body = std::move(body);
    const QString pdf = QDir(dir.path()).filePath(QStringLiteral("columns.pdf"));
    writeReportPdf(report, pdf);
    words = pdfWords(pdf);
    QStringList lines = pdfTextWithBlanks(pdf).split(u'\n', Qt::SkipEmptyParts);
    // SkipEmptyParts drops only lines of length zero; lines made of blanks alone have to go as
    // well, or the line counts and indexes in the tests would be off.
    lines.removeIf([](const QString& l) { return l.trimmed().isEmpty(); });
    return lines;
  }

  std::shared_ptr<ReportColumns> columns;
  // Filled by print(), so a test has to print before it looks up a place.
  QList<PdfWord> words;
  QTemporaryDir dir;
};

TEST_F(ReportColumnWidths, AFigureTooWideAtTheFloorTakesRoomFromTheTextColumnsOfItsBand) {
  const QString name = QStringLiteral("AGROPECUARIA E COMERCIO DE RACOES BOA VISTA DO SUL LTDA EPP");
  const QStringList lines = print({row({QStringLiteral("Cliente"), QStringLiteral("Total"), QStringLiteral("Cidade")}, {.bold = true}),
                                   row({name, QStringLiteral("9.999.999.999,99"), QStringLiteral("FRANCA")}),
                                   row({QStringLiteral("BOA VISTA"), QStringLiteral("1,00"), QStringLiteral("FRANCA")})});
  ASSERT_EQ(lines.size(), 3) << lines.join(u'\n').toStdString();
  EXPECT_EQ(lines[0].simplified(), QStringLiteral("Cliente Total Cidade"));
  // The name gives up its end, the amount prints whole beside it.
  const QString figure = QStringLiteral(" 9.999.999.999,99 FRANCA");
  const QString printed = lines[1].simplified();
  ASSERT_TRUE(printed.endsWith(figure)) << printed.toStdString();
  // The figure text starts with a blank, so cutting it off leaves exactly the shortened name with
  // its ellipsis.
  const QString shortened = printed.chopped(figure.size());
  ASSERT_TRUE(shortened.endsWith(u'…')) << printed.toStdString();
  // Without the ellipsis, and a blank that may stand before it, the rest must be an unchanged
  // beginning of the name.
  EXPECT_TRUE(name.startsWith(shortened.chopped(1).trimmed())) << printed.toStdString();
  EXPECT_GT(shortened.size(), 10);
  EXPECT_EQ(lines[2].simplified(), QStringLiteral("BOA VISTA 1,00 FRANCA"));
  // The amount stays clear of its neighbours and ends where its heading and the small amount end.
  const auto word = [&](const QString& text, int nth = 0) {
    // The counter goes down only on a word whose text matches, because && stops earlier otherwise.
    // With nth = 0 the first match is returned, with nth = 1 the second.
    for (const PdfWord& w : words)
      if (w.text == text && nth-- == 0)
        return w;
    // A missing word marks the test as failed but still returns an empty word, so the remaining
    // checks run.
    ADD_FAILURE() << "no " << text.toStdString();
    return PdfWord{};
  };
  const PdfWord amount = word(QStringLiteral("9.999.999.999,99"));
  // The heading and the last row were compared whole above, so the first word ending in an
  // ellipsis belongs to the shortened name.
  const PdfWord ellipsis = *std::find_if(words.begin(), words.end(), [](const PdfWord& w) { return w.text.endsWith(u'…'); });
  EXPECT_LT(ellipsis.right, amount.left);
  EXPECT_LT(amount.right, word(QStringLiteral("FRANCA")).left);
  EXPECT_NEAR(amount.right, word(QStringLiteral("Total")).right, 1);
  EXPECT_NEAR(amount.right, word(QStringLiteral("1,00")).right, 1);
}

TEST_F(ReportColumnWidths, FiguresThatFitAndTextsLeaveTheColumnsAsDeclared) {
  columns->hold(0, QStringLiteral("AGROPECUARIA E COMERCIO DE RACOES BOA VISTA DO SUL LTDA EPP"), {});
  columns->hold(1, QStringLiteral("1.234,56"), {});
  // Even 33 digits at 20 points, far wider than 30 mm, do not widen this column: only column 1,
  // declared with false, grows for its content.
  columns->hold(2, QStringLiteral("123456789012345678901234567890123"), {.points = 20});  // a code in a text column
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(columns->cell(i, 2, 6), QRectF(std::array{0.0, 40.0, 50.0}[i], 2, std::array{40.0, 10.0, 30.0}[i], 6)) << i;
}

TEST_F(ReportColumnWidths, TheTextColumnsGiveInProportionToTheirWidthsAndKeepAThird) {
  const auto widths = [](const ReportColumns& c) {
    return std::array{c.cell(0, 0, 6).width(), c.cell(1, 0, 6).width(), c.cell(2, 0, 6).width()};
  };
  columns->hold(1, QStringLiteral("9.999.999.999,99"), {});
  const auto [name, amount, city] = widths(*columns);
  EXPECT_GT(amount, 10);
  // 40 + 10 + 30 = 80: what the amount gains is exactly what the two text columns lose.
  EXPECT_NEAR(name + amount + city, 80, 1e-9);   // the list keeps its width
  // The losses stand in the ratio 40 to 30: if the amount needed 7 mm more, the name would give 4
  // and the city 3.
  EXPECT_NEAR((40 - name) / (30 - city), 40.0 / 30.0, 1e-9);
  EXPECT_NEAR(columns->cell(1, 0, 6).left(), name, 1e-9);  // the columns stay side by side
  EXPECT_NEAR(columns->cell(2, 0, 6).left(), name + amount, 1e-9);
  // Past two thirds of the text columns' width the figure runs over rather than leaving them nothing.
  columns->hold(1, QString(200, u'9'), {});
  // Both text columns are now at their floor of a third: 40 / 3 = 13.33 and 30 / 3 = 10. The
  // figure gets its own 10 plus two thirds of 70, that is 56.67, and the sum is still 80.
  const auto [shortName, wide, shortCity] = widths(*columns);
  EXPECT_NEAR(shortName, 40.0 / 3, 1e-9);
  EXPECT_NEAR(shortCity, 10, 1e-9);
  EXPECT_NEAR(wide, 10 + 70.0 * 2 / 3, 1e-9);
}

// The preview opens as wide as its window and zooms and pages as the user asks.
TEST(ReportPreview, ZoomsAndPages) {
  Report report;
  report.title = QStringLiteral("Três páginas");
  // 120 bands of 6 mm make 720 mm of body, which the test expects to fill three pages.
  for (int i = 0; i < 120; ++i)
    report.body.push_back({6, [i](ReportCanvas& c, const BandContext&) { c.text({0, 0, 50, 6}, QString::number(i)); }});
  ReportPreview window(report, nullptr);
  window.show();
  QApplication::setActiveWindow(&window);
  // Lets the pending show and layout events run before the zoom mode and the page count are read.
  QApplication::processEvents();
  QPrintPreviewWidget& preview = *window.preview;
  EXPECT_EQ(preview.zoomMode(), QPrintPreviewWidget::FitToWidth);
  ASSERT_EQ(preview.pageCount(), 3);
  EXPECT_EQ(window.page->text(), QStringLiteral("Página 1 de 3"));
  EXPECT_FALSE(window.previousPage->isEnabled());

  // The steps run in this order on the same window, and each starts from the zoom the one before
  // it left.
  const struct {
    const char* how;
    std::function<void()> act;
    bool larger;
  } zooms[] = {
      {"button", [&] { window.zoomIn->click(); }, true},
      {"button", [&] { window.zoomOut->click(); }, false},
      {"key +", [&] { QTest::keyClick(&window, Qt::Key_Plus); }, true},
      {"key -", [&] { QTest::keyClick(&window, Qt::Key_Minus); }, false},
      {"Ctrl and the wheel", [&] {
         // The wheel event goes to the viewport of the scroll area inside the preview, where Qt
         // delivers real ones. An angle of 120 is one notch away from the user, and the Ctrl
         // modifier makes it a zoom instead of a scroll.
         QWidget* viewport = preview.findChild<QAbstractScrollArea*>()->viewport();
         QWheelEvent wheel(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120), Qt::NoButton,
                           Qt::ControlModifier, Qt::NoScrollPhase, false);
         QApplication::sendEvent(viewport, &wheel);
       }, true},
  };
  for (const auto& z : zooms) {
    const qreal before = preview.zoomFactor();
    z.act();
    EXPECT_EQ(preview.zoomFactor() > before, z.larger) << z.how;
    // Needed beside the check above: a zoom-out that did nothing would also count as "not larger".
    EXPECT_NE(preview.zoomFactor(), before) << z.how;
  }
  window.fitPage->click();
  EXPECT_EQ(preview.zoomMode(), QPrintPreviewWidget::FitInView);
  window.nextPage->click();
  EXPECT_EQ(preview.currentPage(), 2);
  EXPECT_EQ(window.page->text(), QStringLiteral("Página 2 de 3"));
  // The second click reaches page 3, the last one, where the button must switch itself off.
  window.nextPage->click();
  EXPECT_FALSE(window.nextPage->isEnabled());
}

}  // namespace
