/*
 * Sets up the shared lookup dialog for products, keyed by `id`, and adds a button that opens the
 * product registration. A hidden label carries a type for callers, while the statement is built
 * from the search text alone.
 */
#include "shared/ui/lookup/pesquisaprodutoeinsumo.h"

#include "shared/core/guarded.h"
#include "shared/core/module_call.h"
#include "shared/core/widgets.h"
#include "shared/ui/lookup/lookup_sql.h"

#include <QLabel>
#include <QPushButton>

TPesquisaprodutoeinsumo::TPesquisaprodutoeinsumo(QWidget* parent)
    : LookupDialog({.objectName = "Pesquisaprodutoeinsumo",
                    .caption = QStringLiteral("Produtos e Serviços"),
                    .searchCaption = QStringLiteral("Nome / Codigo fabricante"),
                    .keyColumn = QStringLiteral("id")},
                   parent),
      tipo(named<QLabel>(this, "tipo", QStringLiteral("xx"))),
      Button1(named<QPushButton>(this, "Button1", QStringLiteral("Cadastrar"))) {
  // The label starts as "xx" and is a child of the dialog, so it would show up in the window
  // unless hidden.
  tipo->hide();
  addButton(Button1);
  on(Button1, &QPushButton::clicked, this, &TPesquisaprodutoeinsumo::Button1Click);
}

// The product registration takes "P" where the modules take the session type.
void TPesquisaprodutoeinsumo::Button1Click() {
  callModule(QStringLiteral("pardovia.dll"), "abrirpardovia", login, QStringLiteral("P"));
}

SqlQuery TPesquisaprodutoeinsumo::selectionQuery(const Db& db, const QString& text) const {
  return productSelection(db, text);
}
