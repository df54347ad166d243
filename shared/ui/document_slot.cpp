/*
 * Wires a slot's edit, label and buttons together. Each lambda holds its own copy of the slot's
 * pointers, so the struct itself may be a temporary, while the panel is captured by reference and
 * must outlive the connections.
 */
#include "shared/ui/document_slot.h"

#include "shared/core/guarded.h"
#include "shared/core/module_db.h"
#include "shared/domain/document_links.h"
#include "shared/ui/module_routes.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void connectDocumentSlot(QObject* window, const DocumentSlot& slot, WaitPanel& panel,
                         std::function<NewDocumentPreset()> preset) {
  on(slot.number, &QLineEdit::textChanged, window, [slot](QObject*) {
    slot.name->setText(describedOrEmpty([&](const Db& db) { return documentDescription(db, slot.number->text()); }));
  });
  if (slot.pick)
    on(slot.pick, &QPushButton::clicked, window, [slot](QObject*) { routes().pickDocument(*slot.number); });
  if (slot.open)
    on(slot.open, &QPushButton::clicked, window,
       [slot, &panel](QObject*) { routes().openDocument(slot.number->text(), panel); });
  if (slot.create)
    on(slot.create, &QPushButton::clicked, window, [slot, preset](QObject*) {
      // A slot with a create button needs a callable preset, since calling an empty std::function
      // throws. Setting the new number fires textChanged, which refreshes the name.
      if (const auto created = routes().createDocument(preset()))
        slot.number->setText(QString::number(*created));
    });
}
