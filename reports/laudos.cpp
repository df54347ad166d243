#include "reports/laudos.h"

TLaudos::TLaudos(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Laudos"));
  setWindowTitle(QStringLiteral("Laudos"));
}
