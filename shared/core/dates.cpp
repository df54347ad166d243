/*
 * Rearranges date texts by position and supplies day-range bounds and grace days. convertDate has
 * cutParts split the text into year, month and day strings, then joins them in the requested
 * order.
 */
#include "shared/core/dates.h"

#include <QDateTime>

namespace {

struct DateParts {
  QString year, month, day;
};

DateParts cutParts(const QString& text, bool compactInput) {
  if (compactInput) {
    if (text.size() == 8)
      return {text.mid(0, 4), text.mid(4, 2), text.mid(6, 2)};
    if (text.size() == 6)
      return {text.mid(0, 2), text.mid(2, 2), text.mid(4, 2)};
    return {};
  }
  const bool dayFirst = text.size() > 2 && (text.at(2) == u'/' || text.at(2) == u'-');
  // Only the length is checked here: the characters at positions 4 and 7 are skipped, whatever
  // they are.
  if (!dayFirst)
    return text.size() == 10 ? DateParts{text.mid(0, 4), text.mid(5, 2), text.mid(8, 2)} : DateParts{};
  // A two-digit year stays as it is: "15/03/24" becomes "24-03-15" in the default style.
  if (text.size() == 8)
    return {text.mid(6, 2), text.mid(3, 2), text.mid(0, 2)};
  if (text.size() == 10)
    return {text.mid(6, 4), text.mid(3, 2), text.mid(0, 2)};
  return {};
}

}  // namespace

QString convertDate(const QString& text, bool compactInput, bool compactOutput, int style) {
  const DateParts d = cutParts(text, compactInput);
  if (compactOutput)
    return d.year + d.month + d.day;
  // Separators are added even around empty parts, so unusable text gives "//" or "--", while
  // compact output gives empty text.
  switch (style) {
  case 1: return d.day + u'/' + d.month + u'/' + d.year;
  case 2: return d.year + u'/' + d.month + u'/' + d.day;
  default: return d.year + u'-' + d.month + u'-' + d.day;
  }
}

int graceDays(const QDate& today) {
  switch (today.dayOfWeek()) {
  case Qt::Monday: return 3;
  case Qt::Sunday: return 2;
  default: return 1;
  }
}

QVariant rangeStart(const QDate& first) { return first; }

QVariant rangeEnd(const QDate& last) { return QDateTime(last, QTime(23, 59, 59)); }
