#include "tests/support/lookup_server.h"

#include "tests/support/files.h"
#include "tests/support/services.h"

#include <QJsonDocument>
#include <stdexcept>

LookupServer::LookupServer(const QJsonObject& data, const Options& options) {
  if (!dir_.isValid())
    throw std::runtime_error("cannot create the look-up stub's temporary directory");
  const QString dataPath = dir_.filePath(QStringLiteral("lookups.json"));
  writeFile(dataPath, QJsonDocument(data).toJson());
  QStringList args = {sourcePath(QStringLiteral("scripts/services/lookup_stub.py")), QStringLiteral("--data"), dataPath};
  if (!options.fixedCaptcha.isEmpty())
    args << QStringLiteral("--fixed-captcha") << options.fixedCaptcha;
  if (options.delayMs > 0)
    args << QStringLiteral("--delay-ms") << QString::number(options.delayMs);
  if (options.malformed)
    args << QStringLiteral("--malformed");
  if (options.failStatus > 0)
    args << QStringLiteral("--fail") << QString::number(options.failStatus);
  process_.start(QStringLiteral("/usr/bin/python3"), args);
  while (process_.waitForReadyRead(15000)) {
    while (process_.canReadLine()) {
      const QString line = QString::fromUtf8(process_.readLine()).trimmed();
      if (line.startsWith(QStringLiteral("PORT "))) {
        port_ = line.mid(5).toInt();
        return;
      }
    }
  }
  process_.kill();
  process_.waitForFinished();
  throw std::runtime_error("the look-up stub did not start: " + process_.readAllStandardError().toStdString() +
                           process_.errorString().toStdString());
}

LookupServer::~LookupServer() { stop(); }

void LookupServer::stop() {
  process_.kill();
  process_.waitForFinished(5000);
}
