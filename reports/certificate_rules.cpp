/*
 * Decides whether a certificate may be requested and formats the texts that identify and describe
 * one. The functions touch no database and take the time as an argument, so equal input gives
 * equal output.
 */
#include "reports/certificate_rules.h"

#include "shared/core/permission_codes.h"
#include "shared/core/permissions.h"

namespace {


}  // namespace

std::optional<QString> checkCertificateRequest(const QString& orderStatus, const QString& permissionCodes) {
  static const QString kShippedOnward = QStringLiteral("ETLN");
  // contains() is true for an empty text, so a missing status has to be refused separately. The
  // status is judged before the permission, and its message wins when both fail.
  const QString letter = orderStatus.left(1);
  if (letter.isEmpty() || !kShippedOnward.contains(letter))
    return QStringLiteral("Só e permitido solicitar laudo apartir da autorização de embarque !");
  if (!hasPermission(permissionCodes, permission::kRequestCertificate))
    return kNoPermission;
  return std::nullopt;
}

QString certificateRequestCode(const QString& login, const QDateTime& now) {
  return login + now.toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString manufacturingDatesText(const std::vector<QDate>& dates) {
  QString text;
  for (const QDate& date : dates)
    text += QStringLiteral(" / ") + date.toString(QStringLiteral("dd/MM/yyyy"));
  return text;
}

QString validityText(int days) {
  // A month counts as 30 days, so 365 days read as 12 months and 5 days.
  return QStringLiteral("%1 meses  e  %2 dias").arg(days / 30).arg(days % 30);
}

QString certificateNumberText(qint64 id, const QDate& issued) {
  // Id 1234 issued in 2024 gives "1234/ 24"; an invalid date leaves the year out.
  return QString::number(id) + QStringLiteral("/ ") + issued.toString(QStringLiteral("yy"));
}
