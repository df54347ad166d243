#include "tests/support/ftp_server.h"

#include "tests/support/services.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QUuid>
#include <stdexcept>

FtpServer::FtpServer(Mode mode) : password_(QUuid::createUuid().toString(QUuid::Id128)) {
  if (!root_.isValid() || !logDir_.isValid())
    throw std::runtime_error("cannot create the FTP server's temporary root");
  QStringList args = {sourcePath(QStringLiteral("scripts/services/ftp_server.py")),
                      QStringLiteral("--root"), root_.path(), QStringLiteral("--user"), user(),
                      QStringLiteral("--log"), logDir_.filePath(QStringLiteral("commands.log"))};
  if (mode == Mode::RefuseLogins)
    args << QStringLiteral("--refuse-logins");
  if (mode == Mode::NoSizeCommand)
    args << QStringLiteral("--no-size");
  if (mode == Mode::DoubleSize)
    args << QStringLiteral("--double-size");
  if (mode == Mode::CutDownloads)
    args << QStringLiteral("--cut-downloads");
  if (mode == Mode::SlowGreeting)
    args << QStringLiteral("--greeting-delay") << QStringLiteral("12");
  if (mode == Mode::SlowTransfers)
    args << QStringLiteral("--throttle") << QStringLiteral("65536");
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("FTP_PASSWORD"), password_);
  process_.setProcessEnvironment(env);
  // Debian's interpreter has pyftpdlib; the python3 on PATH may be another one.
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
  throw std::runtime_error("the FTP server did not start: " +
                           process_.readAllStandardError().toStdString() + process_.errorString().toStdString());
}

FtpServer::~FtpServer() { stop(); }

QStringList FtpServer::commands() const {
  QFile log(logDir_.filePath(QStringLiteral("commands.log")));
  if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
    return {};
  return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

void FtpServer::stop() {
  process_.kill();
  process_.waitForFinished(5000);
}
