/*
 * Sets up the shared lookup dialog for freight types, with `id` as the key column, and answers a
 * search text with the freight type statement.
 */
#include "shared/ui/lookup/pesquisatipodefrete.h"

#include "shared/ui/lookup/lookup_sql.h"

TPesquisatipodefrete::TPesquisatipodefrete(QWidget* parent)
    : LookupDialog({.objectName = "Pesquisatipodefrete",
                    .caption = QStringLiteral("Tipo de Frete"),
                    .searchCaption = QStringLiteral("Descrição"),
                    .keyColumn = QStringLiteral("id")},
                   parent) {}

SqlQuery TPesquisatipodefrete::selectionQuery(const Db& db, const QString& text) const {
  return freightTypeSelection(db, text);
}
