#include "clients/cliente_precadastro.h"

Tcliente_precadastro::Tcliente_precadastro(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("cliente_precadastro"));
  setWindowTitle(QStringLiteral("Cliente pré cadastro"));
}
