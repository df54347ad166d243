#pragma once

#include "shared/ui/lookup/account_lookup.h"

// Lookup of a cost centre of the class in `tipo`.
class TPesquisacentrodecusto : public AccountLookup {
  Q_OBJECT

public:
  explicit TPesquisacentrodecusto(QWidget* parent = nullptr);

private:
  SqlQuery accountQuery(const Db& db, const AccountSearch& search) const override;
};
