#pragma once

#include "orders/order_list_filter.h"
#include "shared/core/db.h"

#include <QSqlQuery>

// The order list as the grid, the export and the list's actions read it: the header rows of
// the filter, each with its order's figures merged in by key, in the list's order. An
// active, seekable query whose record holds orderListColumns(); the header rows stay in the
// client library's buffer and are read as the grid asks for them.
// Read with the figures the database keeps per order where it keeps them (db/upgrade.sql),
// else summed from the rows.
QSqlQuery orderList(const Db& db, const OrderListFilter& filter);
// The same list, its figures summed from the rows of the listed orders at each read
// whether or not the database keeps them.
QSqlQuery orderListSummingRows(const Db& db, const OrderListFilter& filter);
