/*
 * Adds a class letter and a choice between description and code to the lookup dialog, and hands
 * both with the search text to the subclass's accountQuery.
 */
#include "shared/ui/lookup/account_lookup.h"

#include "shared/core/text.h"
#include "shared/core/widgets.h"

#include <QLabel>
#include <QRadioButton>

AccountLookup::AccountLookup(const LookupLayout& layout, QWidget* parent)
    : LookupDialog(layout, parent),
      tipo(named<QLabel>(this, "tipo", QStringLiteral("D"))),
      RadioButton1(named<QRadioButton>(this, "RadioButton1", QStringLiteral("Descrição"))),
      RadioButton2(named<QRadioButton>(this, "RadioButton2", QStringLiteral("codigo"))) {
  tipo->hide();
  RadioButton1->setChecked(true);
  addSearchControl(RadioButton1);
  addSearchControl(RadioButton2);
}

SqlQuery AccountLookup::selectionQuery(const Db& db, const QString& text) const {
  // RadioButton2 alone decides, as the two buttons exclude each other. The letter is "D" until a
  // caller changes it.
  return accountQuery(db, {text, RadioButton2->isChecked(), trimBlanks(tipo->text())});
}
