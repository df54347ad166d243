/*
 * Fills two of the callbacks in ModuleRoutes, each of which fetches its window from windows() only
 * when called, so registering the routes opens nothing.
 */
#include "clients/clients_routes.h"

#include "clients/analizecli.h"
#include "clients/cliente_precadastro.h"
#include "platform/ui.h"
#include "shared/ui/module_routes.h"
#include "shared/ui/window_registry.h"

void addClientRoutes(ModuleRoutes& routes) {
  routes.showCreditAnalysis = [](const QString& client, const QString& clientName, const CreditFigures& figures) {
    windows().get<Tanalizecli>().showFor(client, clientName, figures);
  };
  routes.showClientPreRegistrations = [] { ui().showModal(windows().get<Tcliente_precadastro>()); };
}
