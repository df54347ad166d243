#pragma once

#include <QDialog>

// Freight programming of an order: shipment date, carrier, load type and price.
class Tmais : public QDialog {
  Q_OBJECT

public:
  explicit Tmais(QWidget* parent = nullptr);
};
