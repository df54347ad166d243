#pragma once

#include <QString>

// The text of every page, read back from the PDF; pages are separated by form feeds.
// Blanks are dropped: the layout's spacing is not what the print is checked for.
QString pdfText(const QString& path);

QString withoutBlanks(QString text);
