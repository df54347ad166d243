#include "clients/cad_cliente_precadastro.h"

Tcad_cliente_precadastro::Tcad_cliente_precadastro(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("cad_cliente_precadastro"));
  setWindowTitle(QStringLiteral("Brentix - Cadastro Cliente pre-cadastro  versão: 1.01.2"));
}
