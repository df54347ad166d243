#pragma once

#include "shared/core/session.h"
#include "shared/ui/lookup/lookup_dialog.h"

#include <QString>

// Lookup of a client.
class TPesquisacliente : public LookupDialog {
  Q_OBJECT

public:
  explicit TPesquisacliente(QWidget* parent = nullptr);

  QPushButton* Button1;  // opens the suite's client registration

  SuiteLogin login;  // handed on to the suite's registration module
  QString tipo;      // a representative's CNPJ/CPF limits the search to his links; empty: no limit

public Q_SLOTS:
  void Button1Click();

private:
  SqlQuery selectionQuery(const Db& db, const QString& text) const override;
};
