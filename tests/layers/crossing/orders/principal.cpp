#include "orders/order_list_sql.h"
#include "reports/order_print.h"
