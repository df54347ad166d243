/*
 * Splits a commission total into dated equal shares, then reads the grid's texts back as numbers
 * to compare their sum with that total. instalmentPlan divides by the count, so
 * instalmentRequestRefusal has to pass first.
 */
#include "commission/instalment_plan.h"

#include "shared/core/numbers.h"

#include <QDateTime>
#include <QLocale>

std::optional<QString> instalmentRequestRefusal(int count, int days, double total) {
  if (count <= 0)
    return QStringLiteral("Quantidade invalida !!");
  if (days <= 0)
    return QStringLiteral("Dias invalida !!");
  if (total < 1)
    return QStringLiteral("Valor invalido !!");
  return std::nullopt;
}

std::vector<PlannedInstalment> instalmentPlan(const QDate& base, int count, int days, double total) {
  std::vector<PlannedInstalment> plan;
  // 100 over 3 gives 33.33 three times, which instalmentsMatchTotal refuses as 99.99 until one
  // share becomes 33.34.
  const QString share = formatMoney(total / count);
  for (int k = 1; k <= count; ++k)
    plan.push_back({k, base.addDays(qint64(k) * days), share});
  return plan;
}

double instalmentValue(const QString& value) {
  bool ok = false;
  const double number = QLocale::c().toDouble(numberWithDecimalPoint(value.trimmed()), &ok);
  return ok ? number : 0;
}

double instalmentSum(const QStringList& values) {
  double sum = 0;
  for (const QString& value : values)
    sum += instalmentValue(value);
  return sum;
}

bool instalmentsMatchTotal(double total, const QStringList& values) {
  // Comparing formatted texts keeps binary fractions out of the result: a sum a hair off 100 still
  // equals it once both are rounded to the cent.
  return formatMoney(total) == formatMoney(instalmentSum(values));
}

QString instalmentNumber(int seq, int last) { return QStringLiteral("%1/%2").arg(seq).arg(last); }

QString commissionCompetence(const QDate& base) { return base.toString(QStringLiteral("yy/MM")); }

QString batchKey(const QDateTime& now, int random) {
  return now.toString(QStringLiteral("yyyyMMddHHmmsszzz")) + u'C' + QString::number(random);
}
