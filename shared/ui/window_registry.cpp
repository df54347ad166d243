/*
 * Holds the one registry, built empty on the first call.
 */
#include "shared/ui/window_registry.h"

WindowRegistry& windows() {
  static WindowRegistry registry;
  return registry;
}
