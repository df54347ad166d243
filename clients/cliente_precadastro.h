#pragma once

#include <QDialog>

// The client pre-registrations and their approval stages.
class Tcliente_precadastro : public QDialog {
  Q_OBJECT

public:
  explicit Tcliente_precadastro(QWidget* parent = nullptr);

  // Writes one row of the client log as the session user; `usuario` is not used.
  void loggeral(const QString& documento, const QString& tipo, const QString& usuario, const QString& descricao);
};
