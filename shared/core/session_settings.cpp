/*
 * Reads one optional number from an INI file and checks its range. The module's path follows the
 * working directory at the time of each call.
 */
#include "shared/core/session_settings.h"

#include "shared/core/errors.h"

#include <QDir>
#include <QSettings>

SessionSettings readSessionSettings(const QString& path) {
  const QSettings ini(path, QSettings::IniFormat);
  const QVariant value = ini.value(QStringLiteral("banco/wsrep_sync_wait"));
  // A missing file or key gives an empty setting; a key present but blank fails toInt and throws.
  if (!value.isValid())
    return {};
  bool ok = false;
  const int level = value.toString().trimmed().toInt(&ok);
  // the server's levels are the sums of 1, 2, 4 and 8
  if (!ok || level < 0 || level > 15)
    throw AppError(QStringLiteral("O valor de wsrep_sync_wait (seção [banco] de %1) deve ser um número de 0 a 15.")
                       .arg(QDir::toNativeSeparators(path)));
  return {level};
}

QString moduleSettingsPath() { return QDir::current().filePath(QStringLiteral("quintora.ini")); }

SessionSettings sessionSettings() { return readSessionSettings(moduleSettingsPath()); }
