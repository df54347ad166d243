#pragma once

#include "shared/session.h"

#include <QDialog>

// Lookup of an orderable product by description or maker's code.
class TPesquisaprodutoeinsumo : public QDialog {
  Q_OBJECT

public:
  explicit TPesquisaprodutoeinsumo(QWidget* parent = nullptr);

  SuiteLogin login;  // handed on to the suite's registration module
};
