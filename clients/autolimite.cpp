#include "clients/autolimite.h"

TAutolimite::TAutolimite(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Autolimite"));
}
