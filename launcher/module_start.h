#pragma once

#include "shared/core/session.h"

struct LauncherSettings;

// The session the launcher opens the module with for a representative who logged in.
// `typedLogin` goes as typed; the module trims it.
Session representativeSession(const LauncherSettings& settings, const QString& serverAddress,
                              const QString& typedLogin);

// The permission codes every representative gets: use of the module, new order, edit,
// the documents of an order and the item commission.
inline const QString kRepresentativePermissions = QStringLiteral("13241325132714501368");
