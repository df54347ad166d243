#pragma once

#include "shared/ui/lookup/lookup_dialog.h"

// Lookup of a user by name.
class TPesquisausu : public LookupDialog {
  Q_OBJECT

public:
  explicit TPesquisausu(QWidget* parent = nullptr);

private:
  SqlQuery selectionQuery(const Db& db, const QString& text) const override;
};
