#include "orders/parcelas.h"

Tparcelas::Tparcelas(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("parcelas"));
  setWindowTitle(QStringLiteral("Parcelas Abertas"));
}
