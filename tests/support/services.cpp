/*
 * Turns the key=value connection file of a running MariaDB server into the settings tests connect
 * with, and runs the Python helpers. Each server lookup reads the file afresh, then picks the main
 * server, the module's server or a numbered node from the parsed values. Nothing is cached, so a
 * lookup reflects the file as it stands at that moment. Failures surface as std::runtime_error.
 */
#include "tests/support/services.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <stdexcept>

namespace {

QHash<QString, QString> connectionFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    throw std::runtime_error(
        "the private MariaDB server is not running (no " + path.toStdString() +
        "); run the tests through ctest, whose fixture starts it, or look at the "
        "services.mariadb.start (or galera.services.start) test's output for why it failed");
  QHash<QString, QString> values;
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    const qsizetype eq = line.indexOf(u'=');
    // Only the first "=" splits the line, so "password=a=b" gives the value "a=b". Lines without
    // "=" or with nothing before it are skipped.
    if (eq > 0)
      values.insert(line.left(eq), line.mid(eq + 1));
  }
  return values;
}

QHash<QString, QString> connectionFile() {
  const QByteArray named = qgetenv("QUINTORA_TEST_DB");
  return connectionFile(named.isEmpty() ? QStringLiteral(TEST_SERVICES_DIR "/mariadb/mariadb.conf")
                                        : QString::fromLocal8Bit(named));
}

MariaDbServer serverAt(const QHash<QString, QString>& values, const QString& host, const QString& port,
                       const QString& socket) {
  // A key absent from the file yields an empty string, port 0 or a false sync flag instead of an
  // error.
  return {host, port.toInt(), socket, values.value(QStringLiteral("user")), values.value(QStringLiteral("password")),
          values.value(QStringLiteral("sync_wait")) == QStringLiteral("1"), values.value(QStringLiteral("cluster_dir")),
          values.value(QStringLiteral("ca"))};
}

MariaDbServer nodeOf(const QHash<QString, QString>& values, int number) {
  // Number 2 looks up "node2_port". Nodes share the "host" value and differ by port, so the socket
  // stays empty.
  const QString port = values.value(QStringLiteral("node%1_port").arg(number));
  if (port.isEmpty())
    throw std::runtime_error("the tests do not run on a cluster (no node" + std::to_string(number) +
                             "_port in the connection file)");
  return serverAt(values, values.value(QStringLiteral("host")), port, QString());
}

MariaDbServer mainServerOf(const QHash<QString, QString>& values) {
  return serverAt(values, values.value(QStringLiteral("host")), values.value(QStringLiteral("port")),
                  values.value(QStringLiteral("socket")));
}

}  // namespace

MariaDbServer mariaDbServer() { return mainServerOf(connectionFile()); }

MariaDbServer serverIn(const QString& stateDir) {
  return mainServerOf(connectionFile(stateDir + QStringLiteral("/mariadb.conf")));
}

MariaDbServer moduleServer() {
  const QHash<QString, QString> values = connectionFile();
  // Without a module_port entry the module shares the fixtures' server.
  if (!values.contains(QStringLiteral("module_port")))
    return mariaDbServer();
  return serverAt(values, values.value(QStringLiteral("module_host")), values.value(QStringLiteral("module_port")),
                  values.value(QStringLiteral("module_socket")));
}

MariaDbServer clusterNode(int number) { return nodeOf(connectionFile(), number); }

MariaDbServer clusterNodeIn(const QString& stateDir, int number) {
  return nodeOf(connectionFile(stateDir + QStringLiteral("/mariadb.conf")), number);
}

QString sourcePath(const QString& relative) {
  return QStringLiteral(QUINTORA_SOURCE_DIR "/") + relative;
}

void runServiceScript(const QString& script, const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral("/usr/bin/python3"), QStringList{sourcePath(QStringLiteral("scripts/services/") + script)} + arguments);
  // Allows five minutes. The exit status is checked before the exit code, because the code means
  // nothing after a crash. errorString() covers an interpreter that could not start and so left
  // nothing on stderr.
  if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    throw std::runtime_error(script.toStdString() + " " + arguments.join(u' ').toStdString() + " failed: " +
                             process.readAllStandardError().toStdString() + process.errorString().toStdString());
}

int startPortServer(QProcess& process, const QStringList& arguments, const char* what) {
  process.start(QStringLiteral("/usr/bin/python3"), arguments);
  // The 15 seconds apply to each wait for new output, not to the whole start. The wait also ends
  // when the process exits, which leads to the throw below.
  while (process.waitForReadyRead(15000)) {
    // A partly received line stays buffered until its newline arrives, so a port number is never
    // read half. Other lines before the PORT line are discarded.
    while (process.canReadLine()) {
      const QString line = QString::fromUtf8(process.readLine()).trimmed();
      // "PORT 5123" gives 5123. The server keeps running in the caller's QProcess, which must
      // outlive its use.
      if (line.startsWith(QStringLiteral("PORT ")))
        return line.mid(5).toInt();
    }
  }
  process.kill();
  process.waitForFinished();
  throw std::runtime_error(std::string(what) + " did not start: " + process.readAllStandardError().toStdString() +
                           process.errorString().toStdString());
}
