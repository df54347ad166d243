#include "orders/infoduplicatas.h"

Tinfoduplicatas::Tinfoduplicatas(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("infoduplicatas"));
  setWindowTitle(QStringLiteral("Informações de duplicatas"));
}
