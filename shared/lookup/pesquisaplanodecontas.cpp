/*
 * Gives the chart-of-accounts lookup dialog its object name and title.
 */
#include "shared/lookup/pesquisaplanodecontas.h"

TPesquisaplanodecontas::TPesquisaplanodecontas(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Pesquisaplanodecontas"));
  setWindowTitle(QStringLiteral("Plano de Contas"));
}
