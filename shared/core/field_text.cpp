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
    const QDateTime dt = value.toDateTime();
    return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                    : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  }
  default:
    return value.toString();
  }
}
