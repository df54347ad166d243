/*
 * Trims, pads, searches and filters text in functions that return new strings and keep no state.
 * padOrCut builds on trimBlanks, and padDottedCode applies padOrCut to each dotted part.
 */
#include "shared/core/text.h"

#include <QStringList>

QString trimBlanks(const QString& text) {
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && text.at(first).unicode() <= u' ')
    ++first;
  while (last > first && text.at(last - 1).unicode() <= u' ')
    --last;
  return text.mid(first, last - first);
}

QString padOrCut(const QString& text, int width, bool padInFront, const QString& pad) {
  const QString trimmed = trimBlanks(text);
  // Cutting keeps the front whatever padInFront says: "12345" at width 3 gives "123". Without qMax
  // a negative width would make left() return the whole text.
  if (trimmed.size() >= width)
    return trimmed.left(qMax(0, width));
  // The result has exactly `width` characters only when `pad` is a single character, as it is
  // repeated once per missing position.
  const QString padding = pad.repeated(width - trimmed.size());
  return padInFront ? padding + trimmed : trimmed + padding;
}

bool containsIgnoringCase(const QString& part, const QString& text) {
  return text.toUpper().contains(part.toUpper());
}

QString textBetween(const QString& startMarker, const QString& endMarker, int startPosition,
                    int endPosition, const QString& text) {
  const QString haystack = text.toUpper();
  const QString start = startMarker.toUpper();
  const QString end = endMarker.toUpper();
  const qsizetype limit = endPosition == 0 ? text.size() : qMin<qsizetype>(endPosition, text.size() + 1);
  // Positions are 1-based; `contentFrom` is where the text after the start marker begins.
  qsizetype contentFrom = 0;
  for (qsizetype p = qMax(1, startPosition); p < limit; ++p) {
    if (contentFrom == 0) {
      const qsizetype markerFrom = p - start.size();
      // p is the position just behind a possible start marker. For "[" and "]" in "a[bc]d", p = 3
      // finds the start and p = 5 the end, so mid(2, 2) returns "bc".
      if (markerFrom >= 1 && QStringView(haystack).mid(markerFrom - 1, start.size()) == start)
        contentFrom = p;
    }
    if (contentFrom != 0 && QStringView(haystack).mid(p - 1).startsWith(end))
      return text.mid(contentFrom - 1, p - contentFrom);
  }
  return {};
}

QString keepOrDrop(const QString& text, const QString& set, bool keep) {
  QString result;
  for (QChar c : text)
    if (set.contains(c) == keep)
      result.append(c);
  return result;
}

QString padDottedCode(const QString& code) {
  QStringList parts = code.split(u'.');
  // An empty part becomes 000 and a longer one keeps its first three characters: "1..2345" gives
  // 001.000.234.
  for (QString& part : parts)
    part = padOrCut(part, 3, true, QStringLiteral("0"));
  return parts.join(u'.');
}
