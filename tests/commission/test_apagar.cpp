// Commission payables of an order.
