#pragma once

#include "orders/order_list_filter.h"
#include "shared/core/db.h"

#include <optional>

// The order list: one row per order and authorised invoice, with its receivable, item and
// commission figures. The figures are computed only for the orders the filters let
// through, so the cost follows the length of the list, not the size of the tables.
SqlQuery orderListQuery(const Db& db, const OrderListFilter& filter);

// The result columns, in order; the only names the list can be ordered by.
const QStringList& orderListColumns();

// Cancels every order in status A or D whose planned shipment is before `limit`.
void cancelStaleOrders(const Db& db, const QDate& limit);

// The typed client and every client associated with it, in either direction, that exists.
QStringList clientGroup(const Db& db, const QString& client);

// The client's name behind the filter edit; empty when there is no such row. With a
// representative, only among the clients linked to him.
QString clientName(const Db& db, const QString& cnpjcpf, const std::optional<QString>& representative);
