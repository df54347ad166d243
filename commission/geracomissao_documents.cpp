// The commission's document slots: names, picking, opening and creating documents.
#include "commission/geracomissao.h"
#include "shared/ui/document_slot.h"
#include "shared/ui/module_routes.h"

#include <QLabel>

// The five arrays are read at the same index and docs sets the bound, so index i must mean the
// same document in each of them.
void TgeraComissao::connectDocumentSlots() {
  for (std::size_t i = 0; i < docs.size(); ++i)
    connectDocumentSlot(this, {docs[i], docNames[i], docPickButtons[i], docOpenButtons[i], docNewButtons[i]}, *Panel3,
                        [this, i]() -> NewDocumentPreset {
                          // Runs when a preset is asked for, so cnota and representante are read
                          // at that moment; index 0 is written as "Documento 1".
                          const QString description =
                              QStringLiteral("Comissao documentos notas: %1 do For :%2   Documento %3 ")
                                  .arg(cnota->text(), representante)
                                  .arg(i + 1)
                                  .left(150);
                          return {description, QString(), representante};
                        });
}
