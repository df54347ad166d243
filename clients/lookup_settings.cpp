#include "clients/lookup_settings.h"

#include <QDir>
#include <QSettings>

namespace {

// A time-out that is not a positive number would make the look-up wait forever or fail
// at once, so it falls back to the default.
int milliseconds(const QSettings& ini, const QString& key, int fallback) {
  bool ok = false;
  const int value = ini.value(key).toString().trimmed().toInt(&ok);
  return ok && value > 0 ? value : fallback;
}

}  // namespace

LookupSettings readLookupSettings(const QString& path) {
  LookupSettings settings;
  const QSettings ini(path, QSettings::IniFormat);
  const QString postalCodeUrl = ini.value(QStringLiteral("consultas/cep")).toString().trimmed();
  if (!postalCodeUrl.isEmpty())
    settings.postalCodeUrl = postalCodeUrl;
  settings.registryUrl = ini.value(QStringLiteral("consultas/cnpj")).toString().trimmed();
  settings.connectTimeoutMs = milliseconds(ini, QStringLiteral("consultas/conexao_ms"), settings.connectTimeoutMs);
  settings.totalTimeoutMs = milliseconds(ini, QStringLiteral("consultas/total_ms"), settings.totalTimeoutMs);
  return settings;
}

LookupSettings lookupSettings() { return readLookupSettings(QDir::current().filePath(QStringLiteral("quintora.ini"))); }
