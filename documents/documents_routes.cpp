/*
 * Fills the routing table through which other subsystems reach the document windows and the
 * viewer. The handlers capture nothing: each looks up its window, and the viewer's also the
 * database and session login, when it is called, so registering them opens no window.
 */
#include "documents/documents_routes.h"

#include "documents/cad_pattipoobjeto.h"
#include "documents/document_store.h"
#include "documents/documentos.h"
#include "documents/pesquisadocumento.h"
#include "shared/core/module_db.h"
#include "shared/ui/lookup/pick.h"
#include "shared/ui/module_routes.h"
#include "shared/ui/window_registry.h"

void addDocumentRoutes(ModuleRoutes& routes) {
  routes.showOrderDocuments = [](const std::array<QString, ModuleRoutes::kOrderDocumentSlots>& identifiers) {
    windows().get<Tdocumentos>().showDocuments(identifiers);
  };
  routes.pickDocument = [](QLineEdit& number) { pickInto(windows().get<TPesquisadocumento>(), number); };
  routes.openDocument = [](const QString& number, WaitPanel& panel) {
    openDocument(moduleDb(), number, windows().session().login.usuario, panel);
  };
  routes.createDocument = [](const NewDocumentPreset& preset) {
    return windows().get<Tcad_pattipoobjeto>().createDocument(preset);
  };
}
