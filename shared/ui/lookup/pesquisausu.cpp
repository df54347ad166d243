/*
 * Sets up the shared lookup dialog for users: the search goes by name, while the key column is
 * `login`.
 */
#include "shared/ui/lookup/pesquisausu.h"

#include "shared/ui/lookup/lookup_sql.h"

TPesquisausu::TPesquisausu(QWidget* parent)
    : LookupDialog({.objectName = "Pesquisausu",
                    .caption = QStringLiteral("Usuario"),
                    .searchCaption = QStringLiteral("Nome"),
                    .keyColumn = QStringLiteral("login")},
                   parent) {}

SqlQuery TPesquisausu::selectionQuery(const Db& db, const QString& text) const { return userSelection(db, text); }
