/*
 * Derives the representative's key from the session's restriction key.
 */
#include "shared/core/session.h"

#include "shared/core/text.h"

std::optional<QString> Session::representative() const {
  return restricted() ? std::optional<QString>(trimBlanks(tipo)) : std::nullopt;
}
