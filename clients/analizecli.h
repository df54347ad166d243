#pragma once

#include <QDialog>

// A client's credit analysis: the credit figures, payment behaviour and monthly purchases.
class Tanalizecli : public QDialog {
  Q_OBJECT

public:
  explicit Tanalizecli(QWidget* parent = nullptr);
};
