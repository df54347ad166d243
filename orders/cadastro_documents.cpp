// The order form's document slots: names, picking, opening and creating documents.
#include "documents/cad_pattipoobjeto.h"
#include "documents/document_store.h"
#include "documents/document_store_sql.h"
#include "documents/pesquisadocumento.h"
#include "orders/cadastro.h"
#include "shared/guarded.h"
#include "shared/lookup/pick.h"
#include "shared/module_db.h"
#include "shared/wait_panel.h"
#include "shared/window_registry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The arrays must be filled before this runs, as each control is used at once. The lambdas take
// the slot index by value, because the loop variable is gone when a signal arrives.
void Tcadastro::connectDocumentSlots() {
  for (std::size_t i = 0; i < docs.size(); ++i) {
    on(docs[i], &QLineEdit::textChanged, this, [i](Tcadastro* w) { w->describeDocument(i); });
    on(docPickButtons[i], &QPushButton::clicked, this, [i](Tcadastro* w) { w->pickDocument(i); });
    on(docOpenButtons[i], &QPushButton::clicked, this, [i](Tcadastro* w) { w->openSlotDocument(i); });
    on(docNewButtons[i], &QPushButton::clicked, this, [i](Tcadastro* w) { w->newDocument(i); });
  }
}

void Tcadastro::describeDocument(std::size_t slot) {
  // Follows each change of the slot's text, so a picked or newly created number gets its
  // description the same way as a typed one.
  docNames[slot]->setText(describedOrEmpty([&](const Db& db) { return documentDescription(db, docs[slot]->text()); }));
}

void Tcadastro::pickDocument(std::size_t slot) { pickInto(windows().get<TPesquisadocumento>(), *docs[slot]); }

void Tcadastro::openSlotDocument(std::size_t slot) {
  openDocument(moduleDb(), docs[slot]->text(), windows().session().login.usuario, *Panel3);
}

void Tcadastro::newDocument(std::size_t slot) {
  // Slot 0 of order 120 gives "Pedido de venda numero: 120   Documento 1 "; before the first save
  // the number is 0.
  const auto created = windows().get<Tcad_pattipoobjeto>().createDocument(
      {QStringLiteral("Pedido de venda numero: %1   Documento %2 ").arg(codigo->text()).arg(slot + 1),
       cliente->text(), fornecedor->text()});
  // When nothing was created, the slot keeps the number it had.
  if (created)
    docs[slot]->setText(QString::number(*created));
}
