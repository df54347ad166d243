/*
 * Gives the supplier lookup dialog its object name and title.
 */
#include "shared/lookup/pesquisafornecedor.h"

TPesquisafornecedor::TPesquisafornecedor(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Pesquisafornecedor"));
  setWindowTitle(QStringLiteral("Fornecedor"));
}
