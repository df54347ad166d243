#pragma once

#include <QDialog>

// Choice of an order item's CFOP.
class Tmaisitens : public QDialog {
  Q_OBJECT

public:
  explicit Tmaisitens(QWidget* parent = nullptr);
};
