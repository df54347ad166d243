/*
 * Runs a Python FTP server as a child process and turns the requested fault mode into command-line
 * switches. The constructor needs both temporary folders before it builds the arguments, then
 * keeps the port startPortServer answers. What the server received comes back through a log file
 * that commands() reads anew on each call.
 */
#include "tests/support/ftp_server.h"

#include "tests/support/services.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QUuid>
#include <stdexcept>

FtpServer::FtpServer(Mode mode, const QString& tlsCert, const QString& tlsKey) : password_(QUuid::createUuid().toString(QUuid::Id128)) {
  if (!root_.isValid() || !logDir_.isValid())
    throw std::runtime_error("cannot create the FTP server's temporary root");
  // The log has a folder of its own, so it never shows up among the files in the served root.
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
  if (mode == Mode::StalledTransfers)
    args << QStringLiteral("--throttle") << QStringLiteral("2");
  if (!tlsCert.isEmpty())
    args << QStringLiteral("--tls-cert") << tlsCert << QStringLiteral("--tls-key") << tlsKey;
  // setProcessEnvironment replaces the child's whole environment, so the password is added to a
  // copy of the system's; this also keeps it out of the argument list.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("FTP_PASSWORD"), password_);
  process_.setProcessEnvironment(env);
  port_ = startPortServer(process_, args, "the FTP server");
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
  // kill() does not wait for the process to end. A second call, as from the destructor after a
  // test's own stop(), finds nothing running and does nothing.
  process_.waitForFinished(5000);
}
