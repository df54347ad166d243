#pragma once

#include "shared/core/session.h"
#include "shared/ui/lookup/lookup_dialog.h"

#include <QString>

// Lookup of a supplier: a representative or a carrier. Callers set the title `titulo`
// (Label5) to "Representante" or "Transportadora".
class TPesquisafornecedor : public LookupDialog {
  Q_OBJECT

public:
  explicit TPesquisafornecedor(QWidget* parent = nullptr);

  QPushButton* BitBtn4;  // opens the suite's supplier registration

  SuiteLogin login;  // handed on to the suite's registration module
  QString tipo;      // a representative's CNPJ/CPF limits the search to his links; empty: no limit

public Q_SLOTS:
  void BitBtn4Click();

private:
  SqlQuery selectionQuery(const Db& db, const QString& text) const override;
};
