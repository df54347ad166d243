/*
 * Converts between numbers and Brazilian text. Decimal text is read through parseNumber, with a
 * locale that refuses thousands separators; whole numbers are read as plain digits. Formatting
 * uses that same locale, or a second one that groups thousands. normalise only rewrites separators
 * and leaves other characters for a later parse to judge.
 */
#include "shared/core/numbers.h"

#include <algorithm>

#include "shared/core/errors.h"
#include "shared/core/text.h"

#include <QLocale>

const QLocale& brazil() {
  static const QLocale locale = [] {
    QLocale l(QLocale::Portuguese, QLocale::Brazil);
    // Refusing the thousands dot makes "1.234" an error when read, not 1234.
    l.setNumberOptions(QLocale::RejectGroupSeparator | QLocale::OmitGroupSeparator);
    return l;
  }();
  return locale;
}

namespace {

// Scans from the right, so the first separator met is the one kept: "1.234,56" becomes "1234.56"
// with a point as the mark.
QString normalise(const QString& text, QChar decimalMark) {
  QString result;
  result.reserve(text.size());
  bool markPlaced = false;
  for (qsizetype i = text.size() - 1; i >= 0; --i) {
    const QChar c = text.at(i);
    if (c != u'.' && c != u',') {
      result.prepend(c);
    } else if (!markPlaced) {
      result.prepend(decimalMark);
      markPlaced = true;
    }
  }
  return result;
}

}  // namespace

QString numberWithDecimalPoint(const QString& text) { return normalise(text, u'.'); }

QString numberWithDecimalComma(const QString& text) { return normalise(text, u','); }

double parseNumber(const QString& text) {
  bool ok = false;
  const double value = brazil().toDouble(trimBlanks(text), &ok);
  if (!ok)
    throw AppError(QStringLiteral("'%1' não é um valor numérico válido").arg(text));
  return value;
}

// The added zero also turns ",5" into "0,5", while "-5" becomes "0-5" and is refused.
double readTypedNumber(const QString& text) { return parseNumber(u'0' + trimBlanks(text)); }

int readTypedInteger(const QString& text) {
  bool ok = false;
  const int value = (u'0' + trimBlanks(text)).toInt(&ok);
  if (!ok)
    throw AppError(QStringLiteral("'%1' não é um número inteiro válido").arg(text));
  return value;
}

QString formatMoney(double value) {
  static const QLocale grouped(QLocale::Portuguese, QLocale::Brazil);
  const QString text = grouped.toString(value, 'f', 2);
  // A tiny negative rest would read as a debit that is not there.
  return text == QStringLiteral("-0,00") ? QStringLiteral("0,00") : text;
}

QString formatNumber(double value, int decimals, bool grouped, const QString& prefix) {
  static const QLocale groupedLocale(QLocale::Portuguese, QLocale::Brazil);
  const QLocale& locale = grouped ? groupedLocale : brazil();
  const QString digits = locale.toString(qAbs(value), 'f', decimals);
  // The sign is decided on the rounded digits: -0.004 with two decimals gives "0,00", the same as
  // zero, and gets no minus.
  const bool negative = value < 0 && digits != locale.toString(0.0, 'f', decimals);
  return (negative ? QStringLiteral("-") : QString()) + prefix + digits;
}

QString floatText(double value) { return brazil().toString(value, 'g', 15); }

std::optional<qint64> wholeNumber(const QString& text) {
  if (text.isEmpty() || !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
    return std::nullopt;
  bool ok = false;
  // "9223372036854775808" passes the digit check but is one too large, which only ok reveals.
  const qint64 value = text.toLongLong(&ok);
  return ok ? std::optional<qint64>(value) : std::nullopt;
}
