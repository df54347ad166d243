/*
 * Gives the client lookup dialog its object name and title.
 */
#include "shared/lookup/pesquisacliente.h"

TPesquisacliente::TPesquisacliente(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Pesquisacliente"));
  setWindowTitle(QStringLiteral("Cliente"));
}
