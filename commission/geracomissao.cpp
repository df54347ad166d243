#include "commission/geracomissao.h"

TgeraComissao::TgeraComissao(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("geraComissao"));
  setWindowTitle(QStringLiteral("Gerar lançamento a pagar de Comissão "));
}
