/*
 * Fills two route callbacks; each fetches its window from the registry when called, and
 * generateCommission passes back whether the dialog was accepted.
 */
#include "commission/commission_routes.h"

#include "commission/apagar.h"
#include "commission/geracomissao.h"
#include "shared/ui/module_routes.h"
#include "shared/ui/window_registry.h"

void addCommissionRoutes(ModuleRoutes& routes) {
  routes.showOrderPayables = [](qint64 order) { windows().get<TApagar>().showFor(order); };
  routes.generateCommission = [](const CommissionSelection& selection) {
    return windows().get<TgeraComissao>().generateFor(selection);
  };
}
