#include "orders/cadastro.h"

Tcadastro::Tcadastro(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("cadastro"));
  setWindowTitle(QStringLiteral("Brentix  - Cadastro pedido   versão: 1.01.2"));
}
