/*
 * Sets up the shared account lookup for the chart of accounts: the base gets captions and key
 * column, and accountQuery turns a search into its statement.
 */
#include "shared/ui/lookup/pesquisaplanodecontas.h"

TPesquisaplanodecontas::TPesquisaplanodecontas(QWidget* parent)
    : AccountLookup({.objectName = "Pesquisaplanodecontas",
                     .caption = QStringLiteral("Plano de Contas"),
                     .searchCaption = QStringLiteral("Descrição"),
                     .keyColumn = QStringLiteral("codigo")},
                    parent) {}

SqlQuery TPesquisaplanodecontas::accountQuery(const Db& db, const AccountSearch& search) const {
  return chartOfAccountsSelection(db, search);
}
