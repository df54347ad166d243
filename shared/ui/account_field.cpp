/*
 * Looks up the padded code whenever its text changes and shows the description found; text set
 * before connecting is not looked up.
 */
#include "shared/ui/account_field.h"

#include "shared/core/module_db.h"
#include "shared/core/text.h"

#include <QLabel>
#include <QLineEdit>

void showPostingAccount(QLineEdit* code, QLabel* description, AccountTable table) {
  QObject::connect(code, &QLineEdit::textChanged, description, [code, description, table] {
    const QString normalised = padDottedCode(code->text());
    description->setText(describedOrEmpty([&](const Db& db) { return postingAccountDescription(db, table, normalised); }));
  });
}
