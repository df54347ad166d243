#include "orders/produtos.h"

Tprodutos::Tprodutos(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("produtos"));
  setWindowTitle(QStringLiteral("Produtos"));
}
