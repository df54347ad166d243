/*
 * Runs the look-up stub as a child process that serves the test's JSON data. The constructor
 * writes the data to a temporary file, turns the options into switches and keeps the port from
 * which the header builds its URLs.
 */
#include "tests/support/lookup_server.h"

#include "tests/support/files.h"
#include "tests/support/services.h"

#include <QJsonDocument>
#include <stdexcept>

LookupServer::LookupServer(const QJsonObject& data, const Options& options) {
  if (!dir_.isValid())
    throw std::runtime_error("cannot create the look-up stub's temporary directory");
  const QString dataPath = dir_.filePath(QStringLiteral("lookups.json"));
  // Written before the start, since the stub is given only the file's path.
  writeFile(dataPath, QJsonDocument(data).toJson());
  QStringList args = {sourcePath(QStringLiteral("scripts/services/lookup_stub.py")), QStringLiteral("--data"), dataPath};
  if (!options.fixedCaptcha.isEmpty())
    args << QStringLiteral("--fixed-captcha") << options.fixedCaptcha;
  // Zero or a negative number leaves the switch out. The options are tested independently, so
  // several can be combined.
  if (options.delayMs > 0)
    args << QStringLiteral("--delay-ms") << QString::number(options.delayMs);
  if (options.malformed)
    args << QStringLiteral("--malformed");
  if (options.failStatus > 0)
    args << QStringLiteral("--fail") << QString::number(options.failStatus);
  if (options.hugeMb > 0)
    args << QStringLiteral("--huge") << QString::number(options.hugeMb);
  if (options.gzipBombMb > 0)
    args << QStringLiteral("--gzip-bomb") << QString::number(options.gzipBombMb);
  port_ = startPortServer(process_, args, "the look-up stub");
}

LookupServer::~LookupServer() { stop(); }

void LookupServer::stop() {
  process_.kill();
  process_.waitForFinished(5000);
}
