/*
 * Turns the settings file into the one LauncherSettings value the login window works from. Empty
 * required keys and bad ports are gathered while the fields are filled, so a single AppError can
 * list them together. Values are trimmed as they are read, passwords included.
 */
#include "launcher/launcher_settings.h"

#include "shared/core/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

class IniReader {
public:
  // QSettings reports no error for a file that does not exist: it reads as empty, and each
  // required key then ends up in missing_.
  explicit IniReader(const QString& path) : ini_(path, QSettings::IniFormat) {}

  QString required(const char* key) {
    const QString name = QString::fromLatin1(key);
    const QString value = ini_.value(name).toString().trimmed();
    if (value.isEmpty())
      missing_ << name;
    return value;
  }

  // An unset port quietly gives the fallback, but a wrong one is listed with the missing keys:
  // "abc" and "70000" both make loadLauncherSettings() throw, so the number returned for them is
  // not used.
  int optionalPort(const char* key, int fallback) {
    const QString text = ini_.value(QString::fromLatin1(key)).toString().trimmed();
    bool ok = false;
    const int port = text.toInt(&ok);
    if (!text.isEmpty() && (!ok || port <= 0 || port > 65535))
      missing_ << QString::fromLatin1(key);
    return text.isEmpty() || !ok ? fallback : port;
  }

  QString optional(const char* key, const QString& fallback) const {
    const QString value = ini_.value(QString::fromLatin1(key)).toString().trimmed();
    return value.isEmpty() ? fallback : value;
  }

  const QStringList& missing() const { return missing_; }

private:
  QSettings ini_;
  QStringList missing_;
};

}  // namespace

LauncherSettings loadLauncherSettings(const QString& path) {
  IniReader ini(path);
  LauncherSettings s;
  s.update.host = ini.required("update/host");
  s.update.port = ini.optionalPort("update/port", 21);
  s.update.user = ini.required("update/user");
  s.update.password = ini.required("update/password");
  s.updateDirectory = ini.required("update/directory");
  // filePath() returns an absolute name unchanged, so public_key may also point outside the
  // settings folder.
  s.updatePublicKey = QFileInfo(path).dir().filePath(ini.optional("update/public_key", QStringLiteral("atualizacao.pem")));
  // Only the explicit word turns checking off; anything else leaves it on.
  s.acceptUnsigned = ini.optional("update/accept_unsigned", QString()).compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
  s.databaseUser = ini.required("database/user");
  s.databasePassword = ini.required("database/password");
  s.version.server = ini.required("version/server");
  s.version.port = ini.optionalPort("version/port", 3306);
  s.version.database = ini.required("version/database");
  s.version.user = ini.required("version/user");
  s.version.password = ini.required("version/password");
  s.siteUrl = ini.required("site/url");
  if (!ini.missing().isEmpty())
    throw AppError(QStringLiteral("Configuração incompleta em %1. Faltam: %2")
                       .arg(QFileInfo(path).fileName(), ini.missing().join(QStringLiteral(", "))));
  // The TLS groups are read from the path, not through `ini`, so nothing they find can appear in
  // the list above.
  readFtpTls(s.update, path, QStringLiteral("update"));
  s.databaseTls = readDatabaseTls(path, QStringLiteral("database"));
  s.version.tls = readDatabaseTls(path, QStringLiteral("version"));
  return s;
}

// Needs the application object to exist, since applicationDirPath() depends on it.
QString launcherSettingsPath() {
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Lanvero.ini"));
}
