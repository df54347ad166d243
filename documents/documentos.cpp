/*
 * Shows an order's documents in a fixed set of rows, each with its number, description and a
 * button that opens the file. The constructor wires the rows through connectDocumentSlot, and
 * showDocuments then only has to set the numbers, since each text change looks up the description.
 * All rows share one wait panel for downloads.
 */
#include "documents/documentos.h"

#include "platform/ui.h"
#include "shared/core/guarded.h"
#include "shared/core/input_rules.h"
#include "shared/core/widgets.h"
#include "shared/ui/document_slot.h"
#include "shared/core/wait_panel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

struct SlotNames {
  const char* identifier;
  const char* description;
  const char* open;
};
// Entry i names the widgets of row i. There must be one entry per slot: with a larger kSlots the
// missing entries would hold null names, and with a smaller one the table would not compile.
constexpr SlotNames kSlotNames[Tdocumentos::kSlots] = {{"doc1", "ddoc1", "Button14"},
                                                       {"doc2", "ddoc2", "Button15"},
                                                       {"doc3", "ddoc3", "Button16"},
                                                       {"doc4", "ddoc4", "Button18"},
                                                       {"doc5", "ddoc5", "Button19"}};

}  // namespace

Tdocumentos::Tdocumentos(QWidget* parent)
    : QDialog(parent), Button2(named<QPushButton>(this, "Button2", QStringLiteral("Voltar"))),
      Panel3(new WaitPanel(this, "Panel3", QStringLiteral("Aguarde Baixando arquivo ..."))) {
  setObjectName(QStringLiteral("documentos"));
  setWindowTitle(QStringLiteral("Documentos"));
  auto* grid = new QGridLayout;
  for (std::size_t i = 0; i < kSlots; ++i) {
    docs[i] = named<QLineEdit>(this, kSlotNames[i].identifier);
    docs[i]->setMaxLength(45);
    // Disabling blocks typing only; setText still works and still emits textChanged.
    docs[i]->setEnabled(false);
    upperCaseInput(docs[i]);
    docNames[i] = named<QLabel>(this, kSlotNames[i].description);
    openButtons[i] = named<QPushButton>(this, kSlotNames[i].open, QStringLiteral("Abrir doc"));
    const int row = int(i);
    grid->addWidget(new QLabel(QStringLiteral("Documento N° %1").arg(i + 1), this), row, 0);
    grid->addWidget(docs[i], row, 1);
    grid->addWidget(docNames[i], row, 2);
    grid->addWidget(openButtons[i], row, 3);
    // No pick or create button is given, so this window can view an order's documents but not
    // change them.
    connectDocumentSlot(this, {.number = docs[i], .name = docNames[i], .open = openButtons[i]}, *Panel3);
  }
  grid->setColumnStretch(2, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addStretch();
  layout->addLayout(buttons);
  resize(640, 260);
  on(Button2, &QPushButton::clicked, this, &QDialog::close);
}

void Tdocumentos::showDocuments(const std::array<QString, kSlots>& identifiers) {
  // Empty identifiers are written too; otherwise a window shown before would keep the previous
  // order's document in that row.
  for (std::size_t i = 0; i < kSlots; ++i)
    docs[i]->setText(identifiers[i]);
  ui().showModal(*this);
}

void Tdocumentos::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Panel3->startAnimation();
}
