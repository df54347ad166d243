#pragma once

#include <QString>

struct FtpSettings;
class QSqlDatabase;
class QSqlError;

// TLS to the database server, from a section of a settings file:
//   tls=required   (absent or "off": as before, no TLS)
//   ca=FILE        the authority that signs the server's certificate (or that certificate)
//   cert=FILE, key=FILE   a client certificate, when the server asks for one
// Relative paths are taken from the settings file's folder.
struct DatabaseTls {
  bool required = false;
  QString caFile;
  QString certFile;
  QString keyFile;
};

// Throws AppError naming the file and the key of a value that cannot be used.
DatabaseTls readDatabaseTls(const QString& settingsPath, const QString& section);

// FTPS for an FTP store, from a section of a settings file:
//   tls=required   (absent or "off": plain FTP, as before)
//   ca=FILE        the authority of the server's certificate; absent: the system's
// Throws AppError naming the file and the key of a value that cannot be used.
void readFtpTls(FtpSettings& ftp, const QString& settingsPath, const QString& section);

// Prepares every connection before it opens: the password is never sent in clear, and
// with TLS required the server must show a certificate of the CA made out for the host
// (set the host first; the driver's other options are kept). Throws AppError when the
// client library would not take the guards.
void secureConnection(QSqlDatabase& connection, const DatabaseTls& tls);

// The message for a connection that was refused for its safety, or an empty text for any
// other failure.
QString refusedConnectionMessage(const QSqlError& error, const QString& host);
