#include "reports/relmais.h"

Trelmais::Trelmais(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("relmais"));
  setWindowTitle(QStringLiteral("Brentix  -  Relatorios diversos  versão: 1.01.2"));
}
