#pragma once

#include "shared/ui/lookup/lookup_dialog.h"

// Lookup of a freight type by its description.
class TPesquisatipodefrete : public LookupDialog {
  Q_OBJECT

public:
  explicit TPesquisatipodefrete(QWidget* parent = nullptr);

private:
  SqlQuery selectionQuery(const Db& db, const QString& text) const override;
};
