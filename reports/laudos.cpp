#include "reports/laudos.h"

#include "shared/widgets.h"

#include <QFormLayout>
#include <QLabel>

TLaudos::TLaudos(QWidget* parent)
    : QDialog(parent), codigo(named<QLabel>(this, "codigo")), produto(named<QLabel>(this, "produto")) {
  setObjectName(QStringLiteral("Laudos"));
  setWindowTitle(QStringLiteral("Laudos"));
  auto* layout = new QFormLayout(this);
  layout->addRow(QStringLiteral("Item"), codigo);
  layout->addRow(QStringLiteral("Produto"), produto);
}
