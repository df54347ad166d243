#pragma once

#include <QDialog>

// The documents attached to an order, each of which can be opened from here.
class Tdocumentos : public QDialog {
  Q_OBJECT

public:
  explicit Tdocumentos(QWidget* parent = nullptr);
};
