/*
 * Keeps a non-owning pointer to the installed Ui; ui() throws std::logic_error while there is
 * none.
 */
#include "platform/ui.h"

#include <stdexcept>

namespace {
Ui* current = nullptr;
}

Ui& ui() {
  if (!current)
    throw std::logic_error("no Ui installed");
  return *current;
}

bool uiInstalled() { return current != nullptr; }

void installUi(Ui* replacement) { current = replacement; }
