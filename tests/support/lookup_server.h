#pragma once

#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// The look-up services' stub (scripts/services/lookup_stub.py) on loopback, for one test.
class LookupServer {
public:
  struct Options {
    QString fixedCaptcha = {};  // empty: a fresh random text for every captcha
    int delayMs = 0;            // waits this long before every answer
    bool malformed = false;     // answers an HTML page instead of JSON or PNG
    int failStatus = 0;         // answers every request with this HTTP status
    int hugeMb = 0;             // answers every request with this many megabytes, without a length
    int gzipBombMb = 0;         // answers with a small gzip body that inflates to this many megabytes
  };

  // `data` is the stub's data file: {"ceps": {...}, "companies": {...}}. Throws
  // std::runtime_error with the reason when the stub does not start.
  explicit LookupServer(const QJsonObject& data, const Options& options);
  explicit LookupServer(const QJsonObject& data) : LookupServer(data, Options()) {}
  ~LookupServer();
  // Ends the stub at once; its port then refuses connections.
  void stop();

  QString postalCodeUrl() const { return QStringLiteral("http://127.0.0.1:%1/ws/").arg(port_); }
  QString registryUrl() const { return QStringLiteral("http://127.0.0.1:%1/cnpj/").arg(port_); }

private:
  QTemporaryDir dir_;
  QProcess process_;
  int port_ = 0;
};
