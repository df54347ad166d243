#pragma once

#include <QString>
#include <QStringList>

// The text of every page, read back from the PDF; pages are separated by form feeds.
// Blanks are dropped: the layout's spacing is not what the print is checked for.
QString pdfText(const QString& path);
// The same with its blanks, for texts whose spacing is part of what is printed.
QString pdfTextWithBlanks(const QString& path);

QString withoutBlanks(QString text);

// A word as pdftotext -bbox places it, in points from the page's top left.
struct PdfWord {
  QString text;
  double left, top, right, bottom;
};
// The words of every page in reading order.
QList<PdfWord> pdfWords(const QString& path);

// The barcodes zbarimg reads on one page (1-based) rendered by pdftoppm at 150 dpi.
QStringList barcodesOnPage(const QString& pdf, int page);
// The number of pictures in the PDF, as pdfimages lists them.
int pdfImageCount(const QString& pdf);

// A font of the PDF as pdffonts lists it.
struct PdfFont {
  QString name;
  bool embedded;
};
QList<PdfFont> pdfFonts(const QString& path);

// A run of text of one font as pdftohtml places it: points from the page's top left, the
// size rounded to whole points.
struct PdfSpan {
  QString text;
  int page;
  double size;
  QString family;
  bool bold;
  double left, top, width, height;
};
QList<PdfSpan> pdfSpans(const QString& path);

// "Page size:" of pdfinfo, e.g. "595.28 x 841.89 pts (A4)".
QString pdfPageSize(const QString& path);
