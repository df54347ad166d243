/*
 * Sets up the shared lookup dialog for clients, keyed by `cnpjcpf`, and adds a button that hands
 * `login` to the registration module. selectionQuery combines the search text with `tipo`.
 */
#include "shared/ui/lookup/pesquisacliente.h"

#include "shared/core/guarded.h"
#include "shared/core/module_call.h"
#include "shared/core/widgets.h"
#include "shared/ui/lookup/lookup_sql.h"

#include <QPushButton>

TPesquisacliente::TPesquisacliente(QWidget* parent)
    : LookupDialog({.objectName = "Pesquisacliente",
                    .caption = QStringLiteral("Cliente"),
                    .searchCaption = QStringLiteral("Nome"),
                    .keyColumn = QStringLiteral("cnpjcpf")},
                   parent),
      Button1(named<QPushButton>(this, "Button1", QStringLiteral("Cadastrar"))) {
  addButton(Button1);
  on(Button1, &QPushButton::clicked, this, &TPesquisacliente::Button1Click);
}

void TPesquisacliente::Button1Click() { callModule(QStringLiteral("cresmil.dll"), "abrircresmil", login); }

// `tipo` is read when the statement is built, so a caller can set it after construction.
SqlQuery TPesquisacliente::selectionQuery(const Db& db, const QString& text) const {
  return clientSelection(db, text, tipo);
}
