#pragma once

#include "shared/session.h"

#include <QDialog>

// Search of the document store; hands the chosen document's identifier back.
class TPesquisadocumento : public QDialog {
  Q_OBJECT

public:
  explicit TPesquisadocumento(QWidget* parent = nullptr);

  SuiteLogin login;  // handed on to the suite's file-manager module
};
