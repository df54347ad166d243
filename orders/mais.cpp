#include "orders/mais.h"

Tmais::Tmais(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("mais"));
  setWindowTitle(QStringLiteral("Programação de Frete"));
}
