/*
 * Gives the bank account lookup dialog its object name and title.
 */
#include "shared/lookup/pesquisaconta.h"

TPesquisaconta::TPesquisaconta(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Pesquisaconta"));
  setWindowTitle(QStringLiteral("Conta Banco"));
}
