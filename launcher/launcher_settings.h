#pragma once

#include "platform/ftp_client.h"
#include "shared/core/tls_settings.h"

#include <QString>
#include <QStringList>

struct VersionDatabase {
  QString server;
  int port = 3306;
  QString database;
  QString user;
  QString password;
  DatabaseTls tls = {};  // [version] tls, ca, cert, key
};

// What the launcher needs: the installation's settings from Lanvero.ini, and the values
// every installation shares.
struct LauncherSettings {
  FtpSettings update;           // [update] host, port (21), user, password, tls, ca
  QString updateDirectory;      // [update] directory
  // [update] public_key: the company's public key (PEM) that Nubra and the updater must
  // be signed with; relative to the settings file's folder. "atualizacao.pem" when unset.
  QString updatePublicKey;
  // [update] accept_unsigned=true takes Nubra and the updater without a signature, as
  // launchers before signing did: anyone on the way to the server can then run programs here.
  bool acceptUnsigned = false;
  QString databaseUser;         // [database] user
  QString databasePassword;     // [database] password
  DatabaseTls databaseTls;      // [database] tls, ca, cert, key
  VersionDatabase version;      // [version] server, port (3306), database, user, password
  QString siteUrl;              // [site] url

  QString databaseName = QStringLiteral("baseprincipal");
  QString databasePort = QStringLiteral("3306");
  QString moduleLibrary = QStringLiteral("quintora.dll");
  int release = 16;
};

// Reads the settings file; throws AppError naming every missing key (all of them when the
// file is missing). The file holds passwords: nothing here logs or shows them.
LauncherSettings loadLauncherSettings(const QString& path);

// The settings file beside the program.
QString launcherSettingsPath();
