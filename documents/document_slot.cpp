/*
 * Wires the widgets of one document slot to the description lookup, the search window, the viewer
 * and the creation window. The number field is the centre: whatever changes its text also
 * refreshes the name beside it.
 */
#include "documents/document_slot.h"

#include "documents/cad_pattipoobjeto.h"
#include "documents/document_store.h"
#include "documents/document_store_sql.h"
#include "documents/pesquisadocumento.h"
#include "shared/core/guarded.h"
#include "shared/ui/lookup/pick.h"
#include "shared/core/module_db.h"
#include "shared/ui/wait_panel.h"
#include "shared/ui/window_registry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The slot is copied into the handlers, but the panel is held by reference and must outlive them.
// Buttons left null are skipped, whereas number and name are required.
void connectDocumentSlot(QObject* window, const DocumentSlot& slot, WaitPanel& panel,
                         std::function<NewDocumentPreset()> preset) {
  on(slot.number, &QLineEdit::textChanged, window, [slot](QObject*) {
    slot.name->setText(describedOrEmpty([&](const Db& db) { return documentDescription(db, slot.number->text()); }));
  });
  if (slot.pick)
    on(slot.pick, &QPushButton::clicked, window,
       [slot](QObject*) { pickInto(windows().get<TPesquisadocumento>(), *slot.number); });
  if (slot.open)
    on(slot.open, &QPushButton::clicked, window, [slot, &panel](QObject*) {
      openDocument(moduleDb(), slot.number->text(), windows().session().login.usuario, panel);
    });
  if (slot.create)
    on(slot.create, &QPushButton::clicked, window, [slot, preset](QObject*) {
      // preset runs at each click, so it must still be callable then.
      if (const auto created = windows().get<Tcad_pattipoobjeto>().createDocument(preset()))
        slot.number->setText(QString::number(*created));
    });
}
