#pragma once

#include <QDialog>

// The client pre-registrations and their approval stages.
class Tcliente_precadastro : public QDialog {
  Q_OBJECT

public:
  explicit Tcliente_precadastro(QWidget* parent = nullptr);
};
