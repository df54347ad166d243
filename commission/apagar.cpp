#include "commission/apagar.h"

TApagar::TApagar(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Apagar"));
  setWindowTitle(QStringLiteral("A Pagar comissão Associada"));
}
