/*
 * Holds the one table of routes, built on the first call.
 */
#include "shared/ui/module_routes.h"

ModuleRoutes& routes() {
  static ModuleRoutes entries;
  return entries;
}
