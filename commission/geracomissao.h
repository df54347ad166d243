#pragma once

#include <QDialog>

// Generates the commission of a representative's selected orders as accounts payable.
class TgeraComissao : public QDialog {
  Q_OBJECT

public:
  explicit TgeraComissao(QWidget* parent = nullptr);
};
