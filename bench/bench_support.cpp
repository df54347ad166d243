/*
 * Turns the command line of the order list benchmarks into a database connection, the list filters
 * to time and the plain read they are held against. The arguments come first, since the host,
 * socket and password they yield are what opens the connection. Once it is open, the filters are
 * built partly from live data: the busiest representative and client group are looked up in the
 * order table. The plain read works from a temporary table, so its statement has to run on the
 * connection that filled it.
 */
#include "bench/bench_support.h"

#include "orders/order_list_rules.h"
#include "orders/order_list_sql.h"
#include "shared/core/config.h"
#include "shared/core/config_codes.h"

#include <QFile>
#include <QHash>
#include <QSqlError>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <stdexcept>

namespace {


// Exit code 2 marks a wrong call, apart from the 1 that order_list_bench returns for a failed run.
// Because this does not return, the value lambda below cannot go on to read past the end of argv.
[[noreturn]] void usage(const char* program, const QString& problem) {
  std::fprintf(stderr,
               "%s: %s\nusage: %s --database NAME [--database-s4 NAME] [--users N,N,...] [--smoke]\n"
               "         (--socket PATH [--user U] | --host H --port P --user U | --conf mariadb.conf)\n",
               program, qPrintable(problem), program);
  std::exit(2);
}

// Takes key=value lines; a key given twice keeps its last value, because QHash::insert replaces.
void readConnectionFile(const QString& path, BenchServer& server) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    throw std::runtime_error("cannot read the connection file " + path.toStdString() +
                             " (is the private MariaDB server running?)");
  QHash<QString, QString> values;
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    // The split is at the first equals sign, so "password=a=b" yields the value "a=b". Lines
    // without a sign, or starting with one, are skipped. Blanks beside the sign are kept and would
    // become part of the key.
    const qsizetype eq = line.indexOf(u'=');
    if (eq > 0)
      values.insert(line.left(eq), line.mid(eq + 1));
  }
  server.host = values.value(QStringLiteral("host"), server.host);
  server.port = values.value(QStringLiteral("port"), QString::number(server.port)).toInt();
  // Unlike host, port and user, the socket and password do not fall back to what the server
  // already holds: a file without them empties both. A --socket meant to override the file must
  // therefore follow --conf.
  server.socket = values.value(QStringLiteral("socket"));
  server.user = values.value(QStringLiteral("user"), server.user);
  server.password = values.value(QStringLiteral("password"));
}

}  // namespace

BenchServer parseBenchArguments(int argc, char** argv) {
  BenchServer server;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    // Moves the loop's own index, so the value is not read again as an option: at "--port 3307" it
    // returns 3307 and the loop goes on after it.
    auto value = [&]() -> QString {
      if (i + 1 >= argc)
        usage(argv[0], QStringLiteral("%1 needs a value").arg(QString::fromLocal8Bit(arg)));
      return QString::fromLocal8Bit(argv[++i]);
    };
    if (!std::strcmp(arg, "--conf"))
      readConnectionFile(value(), server);
    else if (!std::strcmp(arg, "--socket"))
      server.socket = value();
    else if (!std::strcmp(arg, "--host"))
      server.host = value();
    else if (!std::strcmp(arg, "--port"))
      server.port = value().toInt();
    else if (!std::strcmp(arg, "--user"))
      server.user = value();
    else if (!std::strcmp(arg, "--database"))
      server.database = value();
    else if (!std::strcmp(arg, "--database-s4"))
      server.databaseAtScale4 = value();
    else if (!std::strcmp(arg, "--users")) {
      // "1,8,32" adds three entries, and a second --users adds to the first instead of replacing
      // it.
      for (const QString& count : value().split(u','))
        server.users.push_back(count.toInt());
    } else if (!std::strcmp(arg, "--smoke"))
      server.smoke = true;
    else
      usage(argv[0], QStringLiteral("unknown argument %1").arg(QString::fromLocal8Bit(arg)));
  }
  if (server.database.isEmpty())
    usage(argv[0], QStringLiteral("--database is required"));
  return server;
}

// The connection is registered with Qt under connectionName, so two databases open at the same
// time need different names.
Db openBenchDatabase(const BenchServer& server, const QString& connectionName, const QString& database) {
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connectionName);
  db.setHostName(server.host);
  db.setPort(server.port);
  db.setUserName(server.user);
  db.setPassword(server.password);
  db.setDatabaseName(database);
  // The client library takes the socket only for the host "localhost".
  if (!server.socket.isEmpty() && QFile::exists(server.socket)) {
    // This must come after the host set above, which it replaces. When the socket file does not
    // exist, the connection goes by TCP to the given host and port.
    db.setHostName(QStringLiteral("localhost"));
    db.setConnectOptions(QStringLiteral("UNIX_SOCKET=%1").arg(server.socket));
  }
  if (!db.open())
    throw std::runtime_error("cannot open database " + database.toStdString() + ": " +
                             db.lastError().text().toStdString());
  // The local QSqlDatabase is a handle to the registered connection, so its end of scope does not
  // close it.
  return Db(connectionName);
}

OrderListFilter windowFilter(const Db& db, int daysBack) {
  // One reading of the clock serves all the dates, so they agree even when the call runs across
  // midnight.
  const QDateTime now = QDateTime::currentDateTime();
  OrderListFilter f;
  f.ignoredAccount = readConfig(db, config::kIgnoredAccount);
  f.overdueBefore = now.addDays(-graceDays(now.date()));
  f.dateKind = ListDate::OrderDate;
  f.from = now.date().addDays(-daysBack);
  // The end is tomorrow because the queries below treat it as exclusive. With 30 days back on 31
  // March the range runs from 1 March up to, but without, 1 April: 31 days.
  f.to = now.date().addDays(1);
  f.status = statusFromText(QStringLiteral("0 - Todos"));
  f.receivables = ReceivableFilter::All;
  f.ordering = QStringLiteral("data");
  return f;
}

// order_list_bench relies on the default view being first, and it finds "default", "365 days" and
// "commission date" by these names when it reads its targets.
std::vector<BenchView> benchViews(const Db& db) {
  const OrderListFilter month = windowFilter(db, 30);
  std::vector<BenchView> views;
  views.push_back({QStringLiteral("default"), month});

  // The representative with the most orders in the default range.
  SqlQuery rep = db.prepare(QStringLiteral(
      "SELECT representacao FROM pedido_venda_cabecalho WHERE data >= :from AND data < :to"
      " GROUP BY representacao ORDER BY COUNT(*) DESC, representacao LIMIT 1"));
  // Ties in the count are settled by the representative itself, so repeated runs on the same data
  // pick the same one.
  rep.bind(QStringLiteral("from"), month.from.startOfDay()).bind(QStringLiteral("to"), month.to.startOfDay()).exec();
  BenchView representative{QStringLiteral("representative"), month};
  representative.filter.representative = rep.next() ? rep.value(QStringLiteral("representacao")).toString() : QString();
  views.push_back(representative);

  // A client with associated clients whose group ordered most in the default range.
  SqlQuery client = db.prepare(QStringLiteral(
      "SELECT g.cliente FROM (SELECT associado1 AS cliente, associado2 AS membro FROM cliente_associacao"
      "  UNION ALL SELECT associado2, associado1 FROM cliente_associacao"
      "  UNION ALL SELECT associado1, associado1 FROM cliente_associacao"
      "  UNION ALL SELECT associado2, associado2 FROM cliente_associacao) g"
      " JOIN cliente c ON c.cnpjcpf = g.cliente"
      " JOIN pedido_venda_cabecalho o ON o.cliente = g.membro AND o.data >= :from AND o.data < :to"
      " GROUP BY g.cliente ORDER BY COUNT(*) DESC, g.cliente LIMIT 1"));
  // A pair A-B gives the rows (A,B), (B,A), (A,A) and (B,B), so A is ranked by its own orders
  // together with those of B.
  client.bind(QStringLiteral("from"), month.from.startOfDay()).bind(QStringLiteral("to"), month.to.startOfDay()).exec();
  BenchView group{QStringLiteral("client group"), month};
  // Without any such client the filter stays that of the default view.
  if (client.next())
    group.filter.clients = clientGroup(db, client.value(QStringLiteral("cliente")).toString());
  views.push_back(group);

  // 364 days back plus today make 365.
  views.push_back({QStringLiteral("365 days"), windowFilter(db, 364)});

  // The default range on the other dates the window offers that the figures decide.
  BenchView commission{QStringLiteral("commission date"), month};
  commission.filter.dateKind = listDateFromText(QStringLiteral("Data Apuração comissão"));
  views.push_back(commission);
  BenchView invoice{QStringLiteral("invoice issue"), month};
  invoice.filter.dateKind = listDateFromText(QStringLiteral("Emissão nota"));
  views.push_back(invoice);
  return views;
}

long residentKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
    return -1;
  // A blank line would still hold its newline, so an empty result means the end of the file.
  // "VmRSS:   5120 kB" loses its six-character label, is trimmed and split, and gives 5120.
  for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').value(0).toLong();
  return -1;
}

// Dropping first lets a table name be used again on the same connection. The name is pasted into
// the SQL because an identifier cannot be bound as a value.
QString floorQuery(const Db& db, const std::vector<qint64>& listed, const QString& table) {
  db.prepare(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS %1").arg(table)).exec();
  db.prepare(QStringLiteral("CREATE TEMPORARY TABLE %1 (id INT PRIMARY KEY)").arg(table)).exec();
  // The set removes repeated ids, which the primary key would reject, and puts the rest in key
  // order.
  const std::set<qint64> distinct(listed.begin(), listed.end());
  const std::vector<qint64> ids(distinct.begin(), distinct.end());
  constexpr size_t kBatch = 500;
  // 1,201 ids go in as 500, 500 and 201. Without ids no INSERT is sent and the returned statement
  // reads no rows.
  for (size_t start = 0; start < ids.size(); start += kBatch) {
    const size_t end = std::min(ids.size(), start + kBatch);
    QStringList values;
    for (size_t i = start; i < end; ++i)
      values << QStringLiteral("(:i%1)").arg(i - start);
    // Placeholder numbers restart at i0 in each batch, so the loop that binds must subtract the
    // same start as the loop that names them.
    SqlQuery insert = db.prepare(QStringLiteral("INSERT INTO %1 (id) VALUES %2").arg(table, values.join(u',')));
    for (size_t i = start; i < end; ++i)
      insert.bind(QStringLiteral("i%1").arg(i - start), ids[i]);
    insert.exec();
  }
  return QStringLiteral("SELECT o.* FROM %1 f JOIN pedido_venda_cabecalho o ON o.id = f.id").arg(table);
}
