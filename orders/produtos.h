#pragma once

#include <QDialog>

// The items of an order, shown without opening the order form.
class Tprodutos : public QDialog {
  Q_OBJECT

public:
  explicit Tprodutos(QWidget* parent = nullptr);
};
