/*
 * Reads a printed PDF back through command-line tools so that tests can check its text, positions,
 * fonts, pictures and barcodes. Each reader passes its arguments to run(), which starts the tool,
 * waits for it and returns its standard output, and then parses that text into values. A tool
 * failure is recorded as a test failure but does not stop the reader, which goes on with whatever
 * output there was.
 */
#include "tests/reports/pdf_text.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

// Runs a tool and answers its standard output; a tool that fails fails the test.
QByteArray run(const QString& program, const QStringList& arguments, bool mayFindNothing = false) {
  QProcess tool;
  tool.start(program, arguments);
  // False after 60 seconds and also when the tool could not be started, so a tool that is not
  // installed is reported as a failure too.
  const bool finished = tool.waitForFinished(60000);
  // zbarimg exits with 4 when it finds no barcode.
  if (!finished || (tool.exitCode() != 0 && !(mayFindNothing && tool.exitCode() == 4)))
    ADD_FAILURE() << program.toStdString() << " failed: " << tool.readAllStandardError().toStdString();
  return tool.readAllStandardOutput();
}

}  // namespace

QString pdfTextWithBlanks(const QString& path) {
  // The final "-" sends the text to standard output instead of a file beside the PDF.
  return QString::fromUtf8(run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}));
}

QString pdfText(const QString& path) { return withoutBlanks(pdfTextWithBlanks(path)); }

// Removes only the blank character: line breaks and the form feeds between pages stay, so the
// result can still be split into pages. Expected texts must go through the same function, as "1 -
// SAÍDA" becomes "1-SAÍDA".
QString withoutBlanks(QString text) { return text.remove(u' '); }

QList<PdfWord> pdfWords(const QString& path) {
  const QString html = QString::fromUtf8(run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")}));
  static const QRegularExpression word(QString::fromLatin1(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re"));
  QList<PdfWord> words;
  // Captures 1 to 4 are already in PdfWord's order of left, top, right and bottom; the text is
  // capture 5 but comes first in the struct.
  for (const QRegularExpressionMatch& m : word.globalMatch(html))
    words.push_back({m.captured(5).replace(QStringLiteral("&amp;"), QStringLiteral("&")), m.captured(1).toDouble(),
                     m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble()});
  return words;
}

QStringList barcodesOnPage(const QString& pdf, int page) {
  QTemporaryDir images;
  const QString prefix = QDir(images.path()).filePath(QStringLiteral("page"));
  // The same number for -f and -l renders one page, and -singlefile leaves the page number out of
  // the file name, so the picture is exactly the prefix plus ".png".
  run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-f"), QString::number(page),
                                   QStringLiteral("-l"), QString::number(page), QStringLiteral("-png"),
                                   QStringLiteral("-singlefile"), pdf, prefix});
  const QString image = prefix + QStringLiteral(".png");
  if (!QFileInfo::exists(image)) {
    ADD_FAILURE() << "pdftoppm wrote no page " << page;
    return {};
  }
  // --raw prints the bare content without the barcode's type before it, one code a line. A page
  // without barcodes is a valid answer here, hence the last argument.
  const QString found = QString::fromUtf8(run(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), image}, true));
  return found.split(u'\n', Qt::SkipEmptyParts);
}

int pdfImageCount(const QString& pdf) {
  const QStringList lines =
      QString::fromUtf8(run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})).split(u'\n', Qt::SkipEmptyParts);
  return int(lines.size()) - 2;  // two heading lines
}

QList<PdfFont> pdfFonts(const QString& path) {
  QList<PdfFont> fonts;
  const QStringList lines = QString::fromUtf8(run(QStringLiteral("pdffonts"), {path})).split(u'\n', Qt::SkipEmptyParts);
  // Two heading lines; then the name, and "emb" as the fourth column from the object id's end.
  for (qsizetype i = 2; i < lines.size(); ++i) {
    // Counted from the end because the font type may hold a blank. "F CID TrueType Identity-H yes
    // yes yes 12 0" has 9 columns, and 9 - 5 = 4 is the first "yes".
    const QStringList columns = lines[i].split(u' ', Qt::SkipEmptyParts);
    if (columns.size() >= 7)
      fonts.push_back({columns.first(), columns.at(columns.size() - 5) == QStringLiteral("yes")});
  }
  return fonts;
}

QList<PdfSpan> pdfSpans(const QString& path) {
  // Zoom 1 keeps the coordinates in points, and -i leaves the pictures out.
  const QString xml = QString::fromUtf8(run(QStringLiteral("pdftohtml"), {QStringLiteral("-xml"), QStringLiteral("-i"),
                                                                         QStringLiteral("-zoom"), QStringLiteral("1"),
                                                                         QStringLiteral("-stdout"), path}));
  // One pattern with three alternatives, so that pages, fonts and texts are met in document order:
  // capture 1 is a page, 2 to 4 a font, 5 to 10 a text. A text takes its page and font from the
  // elements before it.
  static const QRegularExpression token(QString::fromLatin1(
      R"re(<page number="(\d+)"|<fontspec id="(\d+)" size="([0-9.]+)" family="([^"]*)"|<text top="([0-9.-]+)" left="([0-9.-]+)" width="([0-9.]+)" height="([0-9.]+)" font="(\d+)">(.*)</text>)re"));
  struct Font {
    double size;
    QString family;
  };
  std::map<int, Font> fonts;
  QList<PdfSpan> spans;
  int page = 0;
  for (const QRegularExpressionMatch& m : token.globalMatch(xml)) {
    if (!m.captured(1).isEmpty()) {
      page = m.captured(1).toInt();
    } else if (!m.captured(2).isEmpty()) {
      fonts[m.captured(2).toInt()] = {m.captured(3).toDouble(), m.captured(4)};
    } else {
      QString text = m.captured(10);
      // Must be read before the tags are removed: "<b>Total</b>" gives bold and the text "Total".
      const bool bold = text.contains(QStringLiteral("<b>"));
      text.remove(QRegularExpression(QStringLiteral("</?[bi]>")));
      text.replace(QStringLiteral("&amp;"), QStringLiteral("&")).replace(QStringLiteral("&lt;"), QStringLiteral("<"))
          .replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&quot;"), QStringLiteral("\""));
      const Font& font = fonts[m.captured(9).toInt()];
      // The XML gives top before left, PdfSpan wants left first, hence capture 6 before 5.
      spans.push_back({text, page, font.size, font.family, bold, m.captured(6).toDouble(), m.captured(5).toDouble(),
                       m.captured(7).toDouble(), m.captured(8).toDouble()});
    }
  }
  return spans;
}

QString pdfPageSize(const QString& path) {
  const QStringList lines = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {path})).split(u'\n');
  // "Page size:" is 10 characters long, which is what mid() skips; the result is empty when there
  // is no such line.
  for (const QString& line : lines)
    if (line.startsWith(QStringLiteral("Page size:")))
      return line.mid(10).trimmed();
  return {};
}
