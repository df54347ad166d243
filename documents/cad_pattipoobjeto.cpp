#include "documents/cad_pattipoobjeto.h"

Tcad_pattipoobjeto::Tcad_pattipoobjeto(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("cad_pattipoobjeto"));
  setWindowTitle(QStringLiteral("Brentix -  Gerenciador de documentos   versão: 1.01.2"));
}
