#pragma once

#include <QDialog>

// The client pre-registration form.
class Tcad_cliente_precadastro : public QDialog {
  Q_OBJECT

public:
  explicit Tcad_cliente_precadastro(QWidget* parent = nullptr);
};
