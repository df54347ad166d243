#pragma once

#include <QDialog>

// The commission payables generated for one order.
class TApagar : public QDialog {
  Q_OBJECT

public:
  explicit TApagar(QWidget* parent = nullptr);
};
