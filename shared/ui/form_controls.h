#pragma once

#include <QStringList>

class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The data-entry controls the module's forms are made of, named as users and tests know them.
// An edit that turns its text to upper case and takes at most `maxLength` typed characters.
QLineEdit* upperEdit(QWidget* parent, const char* name, int maxLength);
// However its window is laid out, the edit stays wide enough to show this many digits.
void showCharacters(QLineEdit* edit, int count);
// A CNPJ has 14 digits, a CPF 11.
constexpr int kPartyKeyDigits = 14;
// A date picker with a calendar, showing dd/MM/yyyy, holding today until it is set.
QDateEdit* datePicker(QWidget* parent, const char* name);
// An edit with its "..." button and the name label beside it.
QHBoxLayout* lookupRow(QLineEdit* edit, QPushButton* button, QLabel* name);
QComboBox* dropDown(QWidget* parent, const char* name, const QStringList& items);
// The 27 state codes, in the order the forms offer them.
const QStringList& brazilianStates();
