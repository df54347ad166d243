#pragma once

#include <QString>

// Where the private MariaDB server started by the ctest fixture listens.
struct MariaDbServer {
  QString host;
  int port = 0;
  QString socket;
  QString user;
  QString password;
};

// Reads the server's connection file; throws std::runtime_error, naming the reason, when
// the server is not running, so that a test fails instead of skipping.
MariaDbServer mariaDbServer();

// A file of the source tree, such as db/schema.sql.
QString sourcePath(const QString& relative);
