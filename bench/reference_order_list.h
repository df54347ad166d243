#pragma once

#include "orders/order_list_filter.h"
#include "shared/core/db.h"

// The order list written the long way round, as a yardstick for orderListQuery: the
// receivable, item and commission figures are grouped sub-queries over the whole tables,
// joined to the orders afterwards, and duplicate rows are removed at the end. Same
// columns, filters and ordering as orderListQuery.
SqlQuery referenceOrderListQuery(const Db& db, const OrderListFilter& filter);
