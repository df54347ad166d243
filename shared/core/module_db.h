#pragma once

#include "shared/core/db.h"

// The module's one connection, opened by the main window when it is shown; every window
// of the module runs its queries on it.
inline const QString kModuleConnection = QStringLiteral("database1");

inline Db moduleDb() { return Db(kModuleConnection); }

// Names and descriptions shown beside what the user types: a failed look-up only leaves
// the text empty.
template <class Lookup>
QString describedOrEmpty(Lookup lookup) {
  try {
    return lookup(moduleDb());
  } catch (const std::exception&) {
    return {};
  }
}
