#include "clients/analizecli.h"

Tanalizecli::Tanalizecli(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("analizecli"));
}
