#include "orders/maisitens.h"

Tmaisitens::Tmaisitens(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("maisitens"));
  setWindowTitle(QStringLiteral("Mais dados do item"));
}
