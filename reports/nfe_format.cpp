/*
 * Turns the raw texts of an NF-e into what is printed: masks, grouped numbers, dates and the
 * freight wording. Each function checks the form it needs and hands back its input when that does
 * not fit, so odd data still shows on paper; only a blank amount or a missing time comes out
 * empty. The dates share one lenient parser, and quantities are built on the plain amount.
 */
#include "reports/nfe_format.h"

#include "shared/core/numbers.h"

#include <QDateTime>

namespace {

bool allDigits(const QString& text, qsizetype length) {
  if (text.size() != length)
    return false;
  for (QChar c : text)
    if (!c.isDigit())
      return false;
  return true;
}

QString digitsOnly(const QString& text) {
  QString digits;
  for (QChar c : text)
    if (c.isDigit())
      digits += c;
  return digits;
}

// "9999-9999" or "99999-9999".
QString localNumber(const QString& digits) { return digits.left(digits.size() - 4) + u'-' + digits.right(4); }

// When date and time do not parse together, the first ten characters are tried as a date at
// midnight. The result is still invalid if that fails too, so callers must check it.
QDateTime isoDateTime(const QString& iso) {
  QDateTime moment = QDateTime::fromString(iso, Qt::ISODate);
  if (!moment.isValid())
    moment = QDateTime(QDate::fromString(iso.left(10), Qt::ISODate), QTime(0, 0));
  return moment;
}

}  // namespace

QString accessKeyGroups(const QString& key) {
  QStringList groups;
  for (qsizetype i = 0; i < key.size(); i += 4)
    groups << key.mid(i, 4);
  return groups.join(u' ');
}

QString cnpjCpfMask(const QString& text) {
  if (allDigits(text, 14))
    return QStringLiteral("%1.%2.%3/%4-%5")
        .arg(text.mid(0, 2), text.mid(2, 3), text.mid(5, 3), text.mid(8, 4), text.mid(12, 2));
  if (allDigits(text, 11))
    return QStringLiteral("%1.%2.%3-%4").arg(text.mid(0, 3), text.mid(3, 3), text.mid(6, 3), text.mid(9, 2));
  return text;
}

QString cepMask(const QString& text) { return allDigits(text, 8) ? text.left(5) + u'-' + text.mid(5) : text; }

QString phoneMask(const QString& text) {
  QString digits = digitsOnly(text);
  if (digits.size() != text.size())
    return text;
  QString country;
  // The length decides whether 55 is the country or an area code: 5511987654321 has 13 digits and
  // gives +55 (11) 98765-4321, while 5532221234 has 10 and gives (55) 3222-1234.
  if ((digits.size() == 12 || digits.size() == 13) && digits.startsWith(QStringLiteral("55"))) {
    country = QStringLiteral("+55 ");
    digits = digits.mid(2);
  }
  if (country.isEmpty() && (digits.size() == 8 || digits.size() == 9))
    return localNumber(digits);
  if (digits.size() == 10 || digits.size() == 11)
    return country + QStringLiteral("(%1) ").arg(digits.left(2)) + localNumber(digits.mid(2));
  return text;
}

QString invoiceNumberText(const QString& number) {
  bool ok = false;
  const qlonglong value = number.toLongLong(&ok);
  // The three cuts below cover nine digits, so a longer number would lose its tail.
  if (!ok || value < 0 || value > 999999999)
    return number;
  const QString digits = QStringLiteral("%1").arg(value, 9, 10, QLatin1Char('0'));
  return digits.mid(0, 3) + u'.' + digits.mid(3, 3) + u'.' + digits.mid(6, 3);
}

QString seriesText(const QString& series) {
  bool ok = false;
  const int value = series.toInt(&ok);
  return ok && value >= 0 ? QStringLiteral("%1").arg(value, 3, 10, QLatin1Char('0')) : series;
}

QString amount(const QString& xmlNumber, int decimals) {
  if (xmlNumber.trimmed().isEmpty())
    return {};
  bool ok = false;
  const double value = xmlNumber.trimmed().toDouble(&ok);
  return ok ? formatNumber(value, decimals, true) : xmlNumber;
}

QString amountUpTo(const QString& xmlNumber, int most) {
  QString text = amount(xmlNumber, most);
  const qsizetype comma = text.indexOf(u',');
  if (comma < 0)
    return text;
  // Stops at two decimals: with most = 4, 12.5000 becomes 12,5000 and then 12,50.
  while (text.size() > comma + 3 && text.endsWith(u'0'))
    text.chop(1);
  return text;
}

QString xmlDate(const QString& iso) {
  const QDateTime moment = isoDateTime(iso);
  return moment.isValid() ? moment.toString(QStringLiteral("dd/MM/yyyy")) : iso;
}

QString xmlTime(const QString& iso) {
  // A date alone has no time to show.
  const QDateTime moment = QDateTime::fromString(iso, Qt::ISODate);
  // A bare date parses as midnight, so without the test for T it would print 00:00:00.
  return moment.isValid() && iso.contains(u'T') ? moment.toString(QStringLiteral("HH:mm:ss")) : QString();
}

QString xmlDateTime(const QString& iso) {
  const QString time = xmlTime(iso);
  return time.isEmpty() ? xmlDate(iso) : xmlDate(iso) + u' ' + time;
}

QString freightPayerText(const QString& code) {
  static const QStringList texts = {QStringLiteral("0-Por conta do Rem"), QStringLiteral("1-Por conta do Dest"),
                                    QStringLiteral("2-Por conta de Terceiros"), QStringLiteral("3-Próprio por conta do Rem"),
                                    QStringLiteral("4-Próprio por conta do Dest")};
  bool ok = false;
  const int value = code.toInt(&ok);
  // Codes 0 to 4 are positions in the list; 9 stands apart, and 5 to 8 come back as given.
  if (ok && value >= 0 && value < texts.size())
    return texts.at(value);
  return ok && value == 9 ? QStringLiteral("9-Sem Transporte") : code;
}
