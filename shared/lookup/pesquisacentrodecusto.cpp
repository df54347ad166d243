/*
 * Gives the cost centre lookup dialog its object name and title.
 */
#include "shared/lookup/pesquisacentrodecusto.h"

TPesquisacentrodecusto::TPesquisacentrodecusto(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Pesquisacentrodecusto"));
  setWindowTitle(QStringLiteral("Centro de Custo"));
}
