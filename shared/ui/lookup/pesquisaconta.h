#pragma once

#include "shared/ui/lookup/lookup_dialog.h"

// Lookup of a bank account by its description.
class TPesquisaconta : public LookupDialog {
  Q_OBJECT

public:
  explicit TPesquisaconta(QWidget* parent = nullptr);

private:
  SqlQuery selectionQuery(const Db& db, const QString& text) const override;
};
