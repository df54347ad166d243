#include "tests/support/ftp_server.h"

#include "tests/support/services.h"

#include <QProcessEnvironment>
#include <QUuid>
#include <stdexcept>

FtpServer::FtpServer(Mode mode) : password_(QUuid::createUuid().toString(QUuid::Id128)) {
  if (!root_.isValid())
    throw std::runtime_error("cannot create the FTP server's temporary root");
  QStringList args = {sourcePath(QStringLiteral("scripts/services/ftp_server.py")),
                      QStringLiteral("--root"), root_.path(), QStringLiteral("--user"), user()};
  if (mode == Mode::RefuseLogins)
    args << QStringLiteral("--refuse-logins");
  if (mode == Mode::NoSizeCommand)
    args << QStringLiteral("--no-size");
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

void FtpServer::stop() {
  process_.kill();
  process_.waitForFinished(5000);
}
