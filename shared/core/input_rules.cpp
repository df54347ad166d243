/*
 * Attaches rules to line edits: upper case rewrites the text through a signal, while the character
 * rules install a validator that the edit owns.
 */
#include "shared/core/input_rules.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

void acceptOnly(QLineEdit* edit, const QString& pattern) {
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
}

}  // namespace

void upperCaseInput(QLineEdit* edit) {
  QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
    const QString upper = text.toUpper();
    // setText below emits textChanged again; that nested call finds nothing left to change and
    // stops here.
    if (upper == text)
      return;
    // Upper case can be longer ("ß" becomes "SS"): the cursor stays after what it followed.
    const int cursor = int(text.left(edit->cursorPosition()).toUpper().size());
    edit->setText(upper);
    // setText leaves the cursor at the end; one placed after "aß" in "aßb" goes from 2 to 3 in
    // "ASSB".
    edit->setCursorPosition(cursor);
  });
}

void digitsOnly(QLineEdit* edit) { acceptOnly(edit, QStringLiteral("[0-9]*")); }

void digitsAndComma(QLineEdit* edit) { acceptOnly(edit, QStringLiteral("[0-9,]*")); }

void digitsAndDot(QLineEdit* edit) { acceptOnly(edit, QStringLiteral("[0-9.]*")); }

void plainText(QLineEdit* edit) { acceptOnly(edit, QStringLiteral("[A-Za-z0-9 !#&*,./@_-]*")); }
