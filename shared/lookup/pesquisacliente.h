#pragma once

#include "shared/session.h"

#include <QDialog>
#include <QString>

// Lookup of a client.
class TPesquisacliente : public QDialog {
  Q_OBJECT

public:
  explicit TPesquisacliente(QWidget* parent = nullptr);

  SuiteLogin login;  // handed on to the suite's registration module
  QString tipo;      // a representative's CNPJ/CPF limits the search to his links; empty: no limit
};
