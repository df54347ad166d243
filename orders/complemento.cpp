#include "orders/complemento.h"

Tcomplemento::Tcomplemento(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("complemento"));
  setWindowTitle(QStringLiteral("complemento"));
}
