#include "orders/order_items_page.h"

OrderItemsPage::OrderItemsPage(Tcadastro& form, QWidget* parent) : QWidget(parent), form_(form) {}

void OrderItemsPage::prepareForShow() {}

void OrderItemsPage::atualizarClick() {}
