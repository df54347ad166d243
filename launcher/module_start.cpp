/*
 * Fills the session's fields by position, so their order matters; the typed login goes in twice,
 * as the user and as the tipo.
 */
#include "launcher/module_start.h"

#include "launcher/launcher_settings.h"
#include "shared/core/text.h"

Session representativeSession(const LauncherSettings& settings, const QString& serverAddress,
                              const QString& typedLogin) {
  return {{kRepresentativePermissions, trimBlanks(serverAddress), typedLogin, settings.databaseUser,
           settings.databasePassword, settings.databasePort, QStringLiteral("MySQL"), settings.databaseName},
          typedLogin};
}
