/*
 * Sets up the shared lookup dialog for bank accounts, with `codigo` as the key column, and answers
 * a search text with the bank account statement.
 */
#include "shared/ui/lookup/pesquisaconta.h"

#include "shared/ui/lookup/lookup_sql.h"

TPesquisaconta::TPesquisaconta(QWidget* parent)
    : LookupDialog({.objectName = "Pesquisaconta",
                    .caption = QStringLiteral("Conta Banco"),
                    .searchCaption = QStringLiteral("Descrição"),
                    .keyColumn = QStringLiteral("codigo")},
                   parent) {}

SqlQuery TPesquisaconta::selectionQuery(const Db& db, const QString& text) const {
  return bankAccountSelection(db, text);
}
