#pragma once

#include "shared/core/db.h"

#include <QStringList>
#include <utility>
#include <vector>

// The header columns the order form writes, with their values. The names come from the
// form's code, never from input.
using HeaderValues = std::vector<std::pair<QString, QVariant>>;

bool orderCodeExists(const Db& db, const QString& code);
// Inserts the header with the server's time as the order date and the expected invoicing
// date as the planned shipment; answers the new id and the stored date.
std::pair<qint64, QDateTime> insertOrder(const Db& db, const QString& code, const HeaderValues& values,
                                         const QDate& plannedShipment);
// Locks the order's header for the open transaction and checks that its status is still
// the one the form read; throws AppError when another session changed or removed it, so
// nothing of the change is written.
void lockOrderAsRead(const Db& db, qint64 orderId, const QString& readStatus);

void updateOrder(const Db& db, qint64 orderId, const HeaderValues& values);
void setOrderStatus(const Db& db, qint64 orderId, const QString& status);

// Whether a mandatory additional field of orders has no value for this order.
bool missesMandatoryFields(const Db& db, qint64 orderId);
// The movement types of the order's items.
QStringList itemTypes(const Db& db, qint64 orderId);
