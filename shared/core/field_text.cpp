#include "shared/core/field_text.h"

#include "shared/core/numbers.h"

#include <QDateTime>
#include <QVariant>

QString fieldText(const QVariant& value) {
  if (value.isNull())
    return {};
  switch (value.metaType().id()) {
  case QMetaType::Double:
  case QMetaType::Float:
    return floatText(value.toDouble());
  case QMetaType::QDate:
    return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
  case QMetaType::QTime:
    return value.toTime().toString(QStringLiteral("HH:mm:ss"));
  case QMetaType::QDateTime: {
    // The database holds wall-clock values: a local time that daylight saving skipped
    // makes the QDateTime invalid, but its date and time are still the stored ones.
    const QDateTime dt = value.toDateTime();
    const QString date = dt.date().toString(QStringLiteral("dd/MM/yyyy"));
    return dt.time() == QTime(0, 0) ? date : date + dt.time().toString(QStringLiteral(" HH:mm:ss"));
  }
  default:
    return value.toString();
  }
}
