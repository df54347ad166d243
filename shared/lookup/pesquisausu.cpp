/*
 * Gives the user lookup dialog its object name and title.
 */
#include "shared/lookup/pesquisausu.h"

TPesquisausu::TPesquisausu(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Pesquisausu"));
  setWindowTitle(QStringLiteral("Usuario"));
}
