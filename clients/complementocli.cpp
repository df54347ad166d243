#include "clients/complementocli.h"

TComplementocli::TComplementocli(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Complementocli"));
  setWindowTitle(QStringLiteral("Complementocli"));
}
