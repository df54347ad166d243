#pragma once

#include "shared/core/session.h"
#include "shared/ui/lookup/lookup_dialog.h"

// Lookup of an orderable product by description or maker's code.
class TPesquisaprodutoeinsumo : public LookupDialog {
  Q_OBJECT

public:
  explicit TPesquisaprodutoeinsumo(QWidget* parent = nullptr);

  QLabel* tipo;          // hidden: the product type callers set; the list does not depend on it
  QPushButton* Button1;  // opens the suite's product registration

  SuiteLogin login;  // handed on to the suite's registration module

public Q_SLOTS:
  void Button1Click();

private:
  SqlQuery selectionQuery(const Db& db, const QString& text) const override;
};
