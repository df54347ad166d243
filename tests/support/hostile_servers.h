#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The tests' own authority (ca.pem) with a server certificate for 127.0.0.1 and localhost,
// and what a hostile server shows: another authority's certificate for the same names and
// a certificate of this authority made out for db.example. Made once for the test program.
struct TestCertificates {
  QString ca;
  QString serverCert, serverKey;
  QString otherAuthorityCert, otherAuthorityKey;
  QString otherHostCert, otherHostKey;
};
const TestCertificates& testCertificates();

// A fake MySQL server on 127.0.0.1 that offers TLS with the given certificate (or no TLS)
// and, once the client has sent its login answer, asks it to switch to a clear-text
// password plugin. It records only how far each client got.
class FakeMysqlServer {
public:
  // An empty certificate: the server cannot do TLS.
  FakeMysqlServer(const QString& cert, const QString& key, const QString& switchTo = QStringLiteral("mysql_clear_password"));
  ~FakeMysqlServer();

  int port() const { return port_; }
  // "tls", "response", "password N", one for each step a client reached, in order.
  QStringList steps() const;

private:
  QTemporaryDir logDir_;
  QProcess process_;
  int port_ = 0;
};
