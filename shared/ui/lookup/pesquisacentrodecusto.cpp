/*
 * Sets up the shared account lookup for cost centres: the constructor hands the base its captions
 * and key column, and accountQuery turns a search into the cost centre statement.
 */
#include "shared/ui/lookup/pesquisacentrodecusto.h"

TPesquisacentrodecusto::TPesquisacentrodecusto(QWidget* parent)
    : AccountLookup({.objectName = "Pesquisacentrodecusto",
                     .caption = QStringLiteral("Centro de Custo"),
                     .searchCaption = QStringLiteral("Descrição"),
                     .keyColumn = QStringLiteral("codigo"),
                     .titleName = "Label1"},
                    parent) {}

SqlQuery TPesquisacentrodecusto::accountQuery(const Db& db, const AccountSearch& search) const {
  return costCentreSelection(db, search);
}
