/*
 * Supplies the material for testing TLS connections: a set of certificate files made by a script,
 * and a fake MySQL server run as a child process. The certificates are shared by the whole test
 * program, while each server object has its own process, port and step log. A test reads that log
 * through steps() to see how far a client went.
 */
#include "tests/support/hostile_servers.h"

#include "tests/support/services.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

const TestCertificates& testCertificates() {
  // Declared before the certificates because their paths point into it; it is removed at program
  // exit. If the initialiser below throws, the next call runs it again.
  static QTemporaryDir folder;
  static const TestCertificates certificates = [] {
    if (!folder.isValid())
      throw std::runtime_error("cannot create a folder for the test certificates");
    runServiceScript(QStringLiteral("demo_ca.py"), {folder.path(), QStringLiteral("--hostile")});
    const QDir dir(folder.path());
    auto file = [&dir](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    return TestCertificates{file("ca.pem"),
                            file("server.pem"),
                            file("server.key"),
                            file("other-authority.pem"),
                            file("other-authority.key"),
                            file("other-host.pem"),
                            file("other-host.key")};
  }();
  return certificates;
}

FakeMysqlServer::FakeMysqlServer(const QString& cert, const QString& key, const QString& switchTo) {
  if (!logDir_.isValid())
    throw std::runtime_error("cannot create the fake server's folder");
  QStringList args = {sourcePath(QStringLiteral("scripts/services/fake_mysql.py")), QStringLiteral("--log"),
                      logDir_.filePath(QStringLiteral("steps.log")), QStringLiteral("--switch"), switchTo};
  // Without a certificate the key is ignored too, and the script gets neither option.
  if (!cert.isEmpty())
    args << QStringLiteral("--cert") << cert << QStringLiteral("--key") << key;
  port_ = startPortServer(process_, args, "the fake MySQL server");
}

FakeMysqlServer::~FakeMysqlServer() {
  // Members are destroyed after this body, so the process has been killed before its log folder is
  // removed.
  process_.kill();
  process_.waitForFinished(5000);
}

QStringList FakeMysqlServer::steps() const {
  QFile log(logDir_.filePath(QStringLiteral("steps.log")));
  if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
    return {};
  return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
}
