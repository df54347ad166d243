#include "documents/pesquisadocumento.h"

TPesquisadocumento::TPesquisadocumento(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Pesquisadocumento"));
  setWindowTitle(QStringLiteral("Pesquisa de documentos"));
}
