#pragma once

#include "shared/ui/lookup/account_lookup.h"

// Lookup of a chart-of-accounts code of the class in `tipo`.
class TPesquisaplanodecontas : public AccountLookup {
  Q_OBJECT

public:
  explicit TPesquisaplanodecontas(QWidget* parent = nullptr);

private:
  SqlQuery accountQuery(const Db& db, const AccountSearch& search) const override;
};
