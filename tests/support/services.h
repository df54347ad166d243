#pragma once

#include <QString>
#include <QStringList>

// Where the private MariaDB server started by the ctest fixture listens.
struct MariaDbServer {
  QString host;
  int port = 0;
  QString socket;
  QString user;
  QString password;
  bool syncWait = false;  // a cluster: the test connections wait for what other nodes wrote
  QString clusterDir;     // a cluster started by scripts/services/galera.py, for the crash tests
  QString caFile;         // the authority of the server's TLS certificate (made out for 127.0.0.1)
};

// Reads the server's connection file, the one QUINTORA_TEST_DB names or else the private
// server's; throws std::runtime_error, naming the reason, when the server is not running,
// so that a test fails instead of skipping. On a cluster this is the node the fixtures
// write through.
MariaDbServer mariaDbServer();
// The server the module's own connection goes to: on a cluster another node than the
// fixtures', so that every test also crosses nodes.
MariaDbServer moduleServer();
// A node of the cluster by its number (1-3); throws when the tests do not run on one.
MariaDbServer clusterNode(int number);
// A server that a test started itself with mariadb.py in `stateDir`.
MariaDbServer serverIn(const QString& stateDir);
// A node of a cluster that a test started itself with galera.py in `stateDir`.
MariaDbServer clusterNodeIn(const QString& stateDir, int number);

// Runs one of scripts/services' Python scripts with Debian's interpreter and waits for it;
// throws std::runtime_error with its complaint when it fails.
void runServiceScript(const QString& script, const QStringList& arguments);

class QProcess;

// Starts one of scripts/services' Python servers with Debian's interpreter (the python3 on
// PATH may lack its modules) and answers the port it prints as "PORT <n>" once it listens;
// throws std::runtime_error naming `what` and the server's complaint when it does not.
int startPortServer(QProcess& process, const QStringList& arguments, const char* what);

// A file of the source tree, such as db/schema.sql.
QString sourcePath(const QString& relative);
