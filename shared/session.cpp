/*
 * Yields the trimmed `tipo` of a restricted session, otherwise nothing.
 */
#include "shared/session.h"

#include "shared/text.h"

std::optional<QString> Session::representative() const {
  return restricted() ? std::optional<QString>(trimBlanks(tipo)) : std::nullopt;
}
