#pragma once

#include "shared/ui/lookup/lookup_dialog.h"
#include "shared/ui/lookup/lookup_sql.h"

class QRadioButton;

// The two accounting lookups: cost centres and the chart of accounts. Callers put the
// debit/credit class letter into `tipo`; the radio buttons choose description or code.
class AccountLookup : public LookupDialog {
  Q_OBJECT

public:
  QLabel* tipo;                // hidden: the class letter
  QRadioButton* RadioButton1;  // "Descrição": the description holds the text
  QRadioButton* RadioButton2;  // "codigo": the code starts with the text

protected:
  AccountLookup(const LookupLayout& layout, QWidget* parent);

  virtual SqlQuery accountQuery(const Db& db, const AccountSearch& search) const = 0;

private:
  SqlQuery selectionQuery(const Db& db, const QString& text) const final;
};
