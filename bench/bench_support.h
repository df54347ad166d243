#pragma once

#include "orders/order_list_filter.h"
#include "shared/core/db.h"

#include <QString>
#include <QStringList>
#include <vector>

// Where the generated data lives: a server reached by socket or TCP, and its databases.
struct BenchServer {
  QString host = QStringLiteral("127.0.0.1");
  int port = 3306;
  QString socket;
  QString user = QStringLiteral("root");
  QString password;  // read from a connection file only, never from the command line
  QString database;
  QString databaseAtScale4;  // optional: the default view is also timed there
  std::vector<int> users;     // order_list_users: how many at once, one run each
  bool smoke = false;
};

// Reads --conf FILE (a mariadb.conf of scripts/services/mariadb.py), --socket, --host,
// --port, --user, --database, --database-s4, --users and --smoke; exits with a message on anything else.
BenchServer parseBenchArguments(int argc, char** argv);

// Opens a connection of that name on the database; throws with the driver's message.
Db openBenchDatabase(const BenchServer& server, const QString& connectionName, const QString& database);

// One of the benchmarked lists.
struct BenchView {
  QString name;
  OrderListFilter filter;
};

// The filter as the main window fills it for "Data pedido" from `daysBack` days before
// today to tomorrow (the window's default is 30 back), "0 - Todos", ordered by "data".
OrderListFilter windowFilter(const Db& db, int daysBack);

// The default list (31 days), a busy representative's session, a client of a group with
// its whole group, a year, and the default range by commission date and by invoice issue.
std::vector<BenchView> benchViews(const Db& db);

// The floor's statement: a plain read of the header rows of the listed orders, by key, from
// a temporary table of the connection named `table`, which it fills.
QString floorQuery(const Db& db, const std::vector<qint64>& listed, const QString& table);

// VmRSS of this process in kB.
long residentKb();
