#pragma once

#include <QDialog>

// Asks for the chart-of-accounts code, cost centre and bank account of an advance-payment receivable.
class Tinfoduplicatas : public QDialog {
  Q_OBJECT

public:
  explicit Tinfoduplicatas(QWidget* parent = nullptr);
};
