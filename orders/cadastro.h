#pragma once

#include <QDialog>

// The order form, in which a sales order is created and edited.
class Tcadastro : public QDialog {
  Q_OBJECT

public:
  explicit Tcadastro(QWidget* parent = nullptr);
};
