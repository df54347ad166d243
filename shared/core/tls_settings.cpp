/*
 * Reads TLS settings from a section of an INI file and applies them to a database connection
 * before it opens. The readers stop at the first value they cannot use, with an AppError naming
 * key, section and file. For the database, the checked paths from readDatabaseTls go to
 * secureConnection, which adds them to the driver options and prefixes the host name. When opening
 * then fails, refusedConnectionMessage tells a refusal for safety from any other failure. The FTP
 * reader only fills two fields of the caller's settings.
 */
#include "shared/core/tls_settings.h"

#include "platform/ftp_client.h"
#include "platform/mariadb_guards.h"
#include "shared/core/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>

namespace {

// A missing key and a blank value both come back empty, so callers treat them alike.
QString setting(const QSettings& ini, const QString& section, const char* key) {
  return ini.value(section + u'/' + QString::fromLatin1(key)).toString().trimmed();
}

[[noreturn]] void refuseSetting(const QString& path, const QString& section, const char* key, const QString& why) {
  throw AppError(QStringLiteral("A configuração %1 (seção [%2] de %3) %4.")
                     .arg(QString::fromLatin1(key), section, QDir::toNativeSeparators(path), why));
}

// A relative value is resolved from the settings file's folder, not the working directory: with
// settings in /etc/app, "ca.pem" becomes /etc/app/ca.pem. An absolute value is kept.
QString readableFile(const QString& path, const QString& section, const char* key, const QString& value) {
  const QString file = QFileInfo(QFileInfo(path).absoluteDir(), value).absoluteFilePath();
  if (!QFileInfo(file).isReadable())
    refuseSetting(path, section, key, QStringLiteral("indica o arquivo %1, que não existe ou não pode ser lido")
                                          .arg(QDir::toNativeSeparators(file)));
  return file;
}

// Collects the base64 bodies without white space, so the same certificate compares equal however
// its lines are wrapped. A file that cannot be opened gives an empty set.
QSet<QByteArray> pemCertificates(const QString& path) {
  QFile file(path);
  QSet<QByteArray> certificates;
  if (!file.open(QIODevice::ReadOnly))
    return certificates;
  static const QRegularExpression block(
      QStringLiteral("-----BEGIN CERTIFICATE-----([A-Za-z0-9+/=\\s]+)-----END CERTIFICATE-----"));
  const QString text = QString::fromLatin1(file.readAll());
  for (auto match = block.globalMatch(text); match.hasNext();)
    certificates.insert(match.next().captured(1).remove(QRegularExpression(QStringLiteral("\\s"))).toLatin1());
  return certificates;
}

// The database's host name comes from Nubra, which the network delivers: a public
// authority would sign a certificate for whatever host a forged Nubra names.
bool holdsPublicAuthority(const QString& caFile) {
  // Built on the first call and kept for the life of the process; a bundle absent from the machine
  // adds nothing. One certificate in common is enough to answer true.
  static const QSet<QByteArray> system = [] {
    QSet<QByteArray> all;
    for (const char* bundle : {"/etc/ssl/certs/ca-certificates.crt", "/etc/pki/tls/certs/ca-bundle.crt"})
      all.unite(pemCertificates(QString::fromLatin1(bundle)));
    return all;
  }();
  return pemCertificates(caFile).intersects(system);
}

// A file the driver takes in its options, which it splits at ";" and "=".
QString optionFile(const QString& path, const QString& section, const char* key, const QString& value) {
  const QString file = readableFile(path, section, key, value);
  // The resolved path is tested, so a ; in the name of the settings folder is refused even when
  // the value itself has none.
  if (file.contains(u';') || file.contains(u'='))
    refuseSetting(path, section, key, QStringLiteral("indica um caminho com ; ou =, que o driver não aceita: %1")
                                          .arg(QDir::toNativeSeparators(file)));
  return file;
}

// A word other than the two known ones throws instead of counting as off, so a slip such as
// "requird" cannot silently turn TLS off. Case does not matter.
bool tlsRequired(const QSettings& ini, const QString& path, const QString& section) {
  const QString mode = setting(ini, section, "tls").toLower();
  if (mode.isEmpty() || mode == QStringLiteral("off"))
    return false;
  if (mode != QStringLiteral("required"))
    refuseSetting(path, section, "tls", QStringLiteral("deve ser required ou off"));
  return true;
}

}  // namespace

void readFtpTls(FtpSettings& ftp, const QString& settingsPath, const QString& section) {
  const QSettings ini(settingsPath, QSettings::IniFormat);
  ftp.tlsRequired = tlsRequired(ini, settingsPath, section);
  const QString ca = setting(ini, section, "ca");
  // With TLS off the ca value is not checked, and a path already in ftp is cleared.
  ftp.caFile = ftp.tlsRequired && !ca.isEmpty() ? readableFile(settingsPath, section, "ca", ca) : QString();
}

DatabaseTls readDatabaseTls(const QString& settingsPath, const QString& section) {
  const QSettings ini(settingsPath, QSettings::IniFormat);
  if (!tlsRequired(ini, settingsPath, section))
    return {};
  DatabaseTls tls;
  tls.required = true;
  const QString ca = setting(ini, section, "ca");
  if (ca.isEmpty())
    refuseSetting(settingsPath, section, "ca", QStringLiteral("falta: com tls=required ela indica a autoridade"
                                                              " que assina o certificado do servidor"));
  tls.caFile = optionFile(settingsPath, section, "ca", ca);
  if (holdsPublicAuthority(tls.caFile))
    refuseSetting(settingsPath, section, "ca", QStringLiteral("indica autoridades públicas; indique a autoridade da"
                                                              " própria empresa ou o certificado do servidor"));
  const QString cert = setting(ini, section, "cert");
  const QString key = setting(ini, section, "key");
  // True when just one of the two is given: with cert set and key blank it compares false with
  // true, and the message names key.
  if (cert.isEmpty() != key.isEmpty())
    refuseSetting(settingsPath, section, cert.isEmpty() ? "cert" : "key",
                  QStringLiteral("falta: o certificado do cliente e a sua chave vão juntos"));
  if (!cert.isEmpty()) {
    tls.certFile = optionFile(settingsPath, section, "cert", cert);
    tls.keyFile = optionFile(settingsPath, section, "key", key);
  }
  return tls;
}

void secureConnection(QSqlDatabase& connection, const DatabaseTls& tls) {
  // The guards come before the TLS test because they protect the password on plain connections
  // too.
  if (!installMariadbGuards())
    throw AppError(QStringLiteral("A biblioteca cliente do MariaDB não aceitou a proteção da senha; a conexão com"
                                  " o banco de dados não foi aberta."));
  if (!tls.required)
    return;
  QStringList options;
  // Existing options go first and the rest are joined with ";": "A=1" becomes
  // "A=1;SSL_CA=/x/ca.pem".
  if (!connection.connectOptions().isEmpty())
    options << connection.connectOptions();
  options << QStringLiteral("SSL_CA=") + tls.caFile;
  if (!tls.certFile.isEmpty())
    options << QStringLiteral("SSL_CERT=") + tls.certFile << QStringLiteral("SSL_KEY=") + tls.keyFile;
  connection.setConnectOptions(options.join(u';'));
  const QString host = connection.hostName();
  // The prefix is not added twice. Setting the host name again after this call would lose it.
  if (!host.startsWith(QLatin1String(kVerifiedTlsScheme)))
    connection.setHostName(QLatin1String(kVerifiedTlsScheme) + host);
}

// The first code decides alone; the second also needs the words "without verified TLS", so another
// error with the same code gives an empty text.
QString refusedConnectionMessage(const QSqlError& error, const QString& host) {
  const int code = error.nativeErrorCode().toInt();
  if (code == kTlsRefusedCode)
    return QStringLiteral("Conexão recusada: o servidor de banco de dados %1 não apresentou um certificado válido"
                          " da autoridade configurada para esse nome, ou não aceita conexão segura. Nenhuma senha"
                          " foi enviada; avise o administrador.")
        .arg(host);
  if (code == kClearTextRefusedCode && error.databaseText().contains(QStringLiteral("without verified TLS")))
    return QStringLiteral("Conexão recusada: o servidor de banco de dados %1 pediu a senha em texto aberto numa"
                          " conexão sem TLS verificado. A senha não foi enviada; avise o administrador.")
        .arg(host);
  return {};
}
