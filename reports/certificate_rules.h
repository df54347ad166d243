#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

// Why a certificate may not be requested: the order's status (its first character is the
// status letter) must be at shipment authorised or beyond, and the session must hold the
// permission. Nothing when the request may go ahead.
std::optional<QString> checkCertificateRequest(const QString& orderStatus, const QString& permissionCodes);

// The request code: the login followed by the local date and time as yyyymmddhhnnss.
QString certificateRequestCode(const QString& login, const QDateTime& now);

// " / dd/mm/yyyy" for every manufacturing date, in the given order.
QString manufacturingDatesText(const std::vector<QDate>& dates);

// "2 meses  e  15 dias" for 75 days.
QString validityText(int days);

// The certificate id followed by "/ " and the two-digit year it was issued.
QString certificateNumberText(qint64 id, const QDate& issued);
