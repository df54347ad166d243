/*
 * Sets up the shared lookup dialog for suppliers, keyed by `cnpjcpf`, and adds a button that hands
 * `login` to the registration module. selectionQuery combines the search text with `tipo`.
 */
#include "shared/ui/lookup/pesquisafornecedor.h"

#include "shared/core/guarded.h"
#include "shared/core/module_call.h"
#include "shared/core/widgets.h"
#include "shared/ui/lookup/lookup_sql.h"

#include <QPushButton>

TPesquisafornecedor::TPesquisafornecedor(QWidget* parent)
    : LookupDialog({.objectName = "Pesquisafornecedor",
                    .caption = QStringLiteral("Fornecedor"),
                    .searchCaption = QStringLiteral("Nome"),
                    .keyColumn = QStringLiteral("cnpjcpf")},
                   parent),
      BitBtn4(named<QPushButton>(this, "BitBtn4", QStringLiteral("&Cadastrar"))) {
  addButton(BitBtn4);
  on(BitBtn4, &QPushButton::clicked, this, &TPesquisafornecedor::BitBtn4Click);
}

void TPesquisafornecedor::BitBtn4Click() { callModule(QStringLiteral("veltrano.dll"), "abrirveltrano", login); }

// `tipo` is read when the statement is built, so a caller can set it after construction.
SqlQuery TPesquisafornecedor::selectionQuery(const Db& db, const QString& text) const {
  return supplierSelection(db, text, tipo);
}
