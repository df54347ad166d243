// The commission's document slots: names, picking, opening and creating documents.
#include "commission/geracomissao.h"
#include "documents/cad_pattipoobjeto.h"
#include "documents/document_store.h"
#include "documents/document_store_sql.h"
#include "documents/pesquisadocumento.h"
#include "shared/guarded.h"
#include "shared/lookup/pick.h"
#include "shared/module_db.h"
#include "shared/wait_panel.h"
#include "shared/window_registry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void TgeraComissao::connectDocumentSlots() {
  for (std::size_t i = 0; i < docs.size(); ++i) {
    on(docs[i], &QLineEdit::textChanged, this, [i](TgeraComissao* w) { w->describeDocument(i); });
    on(docPickButtons[i], &QPushButton::clicked, this, [i](TgeraComissao* w) { w->pickDocument(i); });
    on(docOpenButtons[i], &QPushButton::clicked, this, [i](TgeraComissao* w) { w->openSlotDocument(i); });
    on(docNewButtons[i], &QPushButton::clicked, this, [i](TgeraComissao* w) { w->newDocument(i); });
  }
}

void TgeraComissao::describeDocument(std::size_t slot) {
  docNames[slot]->setText(describedOrEmpty([&](const Db& db) { return documentDescription(db, docs[slot]->text()); }));
}

void TgeraComissao::pickDocument(std::size_t slot) { pickInto(windows().get<TPesquisadocumento>(), *docs[slot]); }

void TgeraComissao::openSlotDocument(std::size_t slot) {
  openDocument(moduleDb(), docs[slot]->text(), windows().session().login.usuario, *Panel3);
}

void TgeraComissao::newDocument(std::size_t slot) {
  const QString description = QStringLiteral("Comissao documentos notas: %1 do For :%2   Documento %3 ")
                                  .arg(cnota->text(), representante)
                                  .arg(slot + 1)
                                  .left(150);
  const auto created = windows().get<Tcad_pattipoobjeto>().createDocument({description, QString(), representante});
  if (created)
    docs[slot]->setText(QString::number(*created));
}
