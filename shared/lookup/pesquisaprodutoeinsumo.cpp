/*
 * Gives the product and service lookup dialog its object name and title.
 */
#include "shared/lookup/pesquisaprodutoeinsumo.h"

TPesquisaprodutoeinsumo::TPesquisaprodutoeinsumo(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Pesquisaprodutoeinsumo"));
  setWindowTitle(QStringLiteral("Produtos e Serviços"));
}
