/*
 * Reads a finished PDF back through pdftotext, pdftoppm, zbarimg and pdfimages, which have to be
 * found on the PATH. They share one runner that reports a failed tool as a test failure and still
 * returns its output, so callers must cope with empty text. Barcodes take two steps, since the
 * page is first rendered to an image and then scanned.
 */
#include "tests/reports/pdf_text.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs a tool and answers its standard output; a tool that fails fails the test.
QByteArray run(const QString& program, const QStringList& arguments, bool mayFindNothing = false) {
  QProcess tool;
  tool.start(program, arguments);
  // The result is also false when the program could not be started, so a missing tool is reported
  // here as well.
  const bool finished = tool.waitForFinished(60000);
  // zbarimg exits with 4 when it finds no barcode.
  if (!finished || (tool.exitCode() != 0 && !(mayFindNothing && tool.exitCode() == 4)))
    ADD_FAILURE() << program.toStdString() << " failed: " << tool.readAllStandardError().toStdString();
  return tool.readAllStandardOutput();
}

}  // namespace

QString pdfTextWithBlanks(const QString& path) {
  // The final "-" sends the text to standard output instead of a file.
  return QString::fromUtf8(run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}));
}

QString pdfText(const QString& path) { return withoutBlanks(pdfTextWithBlanks(path)); }

QString withoutBlanks(QString text) { return text.remove(u' '); }

QList<PdfWord> pdfWords(const QString& path) {
  const QString html = QString::fromUtf8(run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")}));
  // Groups 1 to 4 are the edges and group 5 is the text, which comes first in PdfWord.
  static const QRegularExpression word(QString::fromLatin1(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re"));
  QList<PdfWord> words;
  for (const QRegularExpressionMatch& m : word.globalMatch(html))
    words.push_back({m.captured(5).replace(QStringLiteral("&amp;"), QStringLiteral("&")), m.captured(1).toDouble(),
                     m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble()});
  return words;
}

QStringList barcodesOnPage(const QString& pdf, int page) {
  QTemporaryDir images;
  const QString prefix = QDir(images.path()).filePath(QStringLiteral("page"));
  // The same page is given as first and last, and -singlefile keeps the page number out of the
  // name, so the image is exactly page.png.
  run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-f"), QString::number(page),
                                   QStringLiteral("-l"), QString::number(page), QStringLiteral("-png"),
                                   QStringLiteral("-singlefile"), pdf, prefix});
  const QString image = prefix + QStringLiteral(".png");
  if (!QFileInfo::exists(image)) {
    ADD_FAILURE() << "pdftoppm wrote no page " << page;
    return {};
  }
  // With --raw each line is the bare value without its barcode type. The last argument accepts a
  // page with no barcode, which gives an empty list.
  const QString found = QString::fromUtf8(run(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), image}, true));
  return found.split(u'\n', Qt::SkipEmptyParts);
}

int pdfImageCount(const QString& pdf) {
  const QStringList lines =
      QString::fromUtf8(run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})).split(u'\n', Qt::SkipEmptyParts);
  // A PDF without pictures prints just the headings, so 2 - 2 = 0.
  return int(lines.size()) - 2;  // two heading lines
}
