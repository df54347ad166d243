/*
 * Gives the freight type lookup dialog its object name and title.
 */
#include "shared/lookup/pesquisatipodefrete.h"

TPesquisatipodefrete::TPesquisatipodefrete(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Pesquisatipodefrete"));
  setWindowTitle(QStringLiteral("Tipo de Frete"));
}
