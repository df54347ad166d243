#pragma once

#include "shared/core/db.h"

#include <QString>
#include <QVariant>

// The figures of a client's group (client_group_sql.h). Amounts answer 0 where the
// database has nothing.

// The client's limit plus the limit of the partner of each association row, so a pair
// entered in both directions counts the partner twice.
double groupLimit(const Db& db, const QString& client);

// Open receivables of the client's group.
double groupOpenInstalments(const Db& db, const QString& client);

// "Venda" items of the client's own orders in status A, E, T or L.
double authorisedOrdersValue(const Db& db, const QString& client);

// "Venda" items of the client's own orders in status N that no invoice of the client with
// receivables (same invoice number and series) covers yet.
double invoicedOrdersValue(const Db& db, const QString& client);

// The earliest issue date of the group's receivables; null when there is none.
QVariant groupFirstIssue(const Db& db, const QString& client);

// Quantity times requested price over the order's "Venda" items.
double saleItemsValue(const Db& db, qint64 orderId);
