/*
 * Creates form controls that are already configured, so that windows share the same input
 * behaviour. The controls get their parent and object name through `named`; the lookup row only
 * arranges widgets that the caller has already made.
 */
#include "shared/form_controls.h"

#include "shared/input_rules.h"
#include "shared/widgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QLineEdit* upperEdit(QWidget* parent, const char* name, int maxLength) {
  auto* edit = named<QLineEdit>(parent, name);
  edit->setMaxLength(maxLength);
  upperCaseInput(edit);
  return edit;
}

QDateEdit* datePicker(QWidget* parent, const char* name) {
  auto* date = named<QDateEdit>(parent, name);
  date->setCalendarPopup(true);
  // The format affects only the shown text; readers get the value through date().
  date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  return date;
}

QComboBox* dropDown(QWidget* parent, const char* name, const QStringList& items) {
  auto* combo = named<QComboBox>(parent, name);
  // Filling an empty combo box selects its first item, so a list that should start without a
  // choice needs a blank first entry.
  combo->addItems(items);
  return combo;
}

const QStringList& brazilianStates() {
  // Built on the first call and shared afterwards. The codes follow the order of the state names,
  // not of the codes, so AP (Amapá) precedes AM (Amazonas).
  static const QStringList states = {
      QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AP"), QStringLiteral("AM"), QStringLiteral("BA"),
      QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
      QStringLiteral("MT"), QStringLiteral("MS"), QStringLiteral("MG"), QStringLiteral("PA"), QStringLiteral("PB"),
      QStringLiteral("PR"), QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("RJ"), QStringLiteral("RN"),
      QStringLiteral("RS"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("SC"), QStringLiteral("SP"),
      QStringLiteral("SE"), QStringLiteral("TO")};
  return states;
}

QHBoxLayout* lookupRow(QLineEdit* edit, QPushButton* button, QLabel* name) {
  // The row has no parent yet; the caller has to add it to a layout or widget, which then owns it.
  auto* row = new QHBoxLayout;
  row->addWidget(edit);
  row->addWidget(button);
  row->addWidget(name, 1);
  return row;
}
