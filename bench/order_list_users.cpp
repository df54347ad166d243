// Many users refreshing the default list at once, each on a connection of his own, beside as
// many readers of the floor (a plain read of the same header rows by key) in the same run.
// The server's max_connections is set to MariaDB's default for the runs (but for --smoke),
// so that a refused login shows.
#include "bench/bench_support.h"
#include "orders/order_list_result.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <latch>
#include <mutex>
#include <thread>

namespace {

// The largest default run just fits: 150 users plus the connection that main keeps open make 151.
constexpr int kDefaultMaxConnections = 151;

using Clock = std::chrono::steady_clock;

// One runUsers call's figures. The threads merge their timings and refusals into it under a mutex,
// so `seconds` is in no particular order.
struct Run {
  std::vector<double> seconds;  // every refresh of every user
  double wall = 0;
  int refused = 0;
};

// Takes the list by value because it sorts it, and picks the nearest rank without interpolating.
// With 10 timings, p = 0.95 gives 0.95 * 9 + 0.5 = 9.05, so index 9, the slowest; p = 0.5 gives
// index 5. An empty list, as when no user could log in, yields NAN.
double percentile(std::vector<double> v, double p) {
  if (v.empty())
    return NAN;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

// Walks to the last row so that a timed refresh includes fetching the rows as well as running the
// query.
int drain(QSqlQuery q) {
  int rows = 0;
  while (q.next())
    ++rows;
  return rows;
}

// `users` threads, each logging in on its own, then all refreshing at once until `duration`
// has passed (at least `least` refreshes each). `prepare` runs once per user on his
// connection and answers his refresh.
Run runUsers(const BenchServer& server, int users, std::chrono::duration<double> duration, int least,
             const std::function<std::function<void()>(const Db&)>& prepare) {
  Run run;
  std::mutex mutex;
  // Expects one arrival per thread, refused users included.
  std::latch ready(users);
  std::atomic<Clock::time_point> start{};
  std::vector<std::thread> threads;
  for (int u = 0; u < users; ++u)
    threads.emplace_back([&, u] {
      // Qt registers connections by name and lets a connection be used only in the thread that
      // made it, so each thread opens its own under a distinct name.
      const QString name = QStringLiteral("user%1").arg(u);
      std::vector<double> mine;
      bool refused = false;
      {
        // Declared in the inner block because it can hold a copy of the user's Db. It must be gone
        // before removeDatabase, which Qt wants called when nothing uses the connection any more.
        std::function<void()> refresh;
        try {
          refresh = prepare(openBenchDatabase(server, name, server.database));
        } catch (const std::exception& e) {
          // An exception from `prepare` ends up here too, so it counts as a refusal.
          refused = true;
          std::fprintf(stderr, "user %d: %s\n", u, e.what());
        }
        // A refused user arrives as well; if he skipped this, the count would not reach zero and
        // the others would wait forever.
        ready.arrive_and_wait();
        if (!refused) {
          const Clock::time_point begin = start.load();
          // In a smoke run the duration is 0 and `least` is 1, which makes exactly one refresh.
          for (int n = 0; n < least || Clock::now() - begin < duration; ++n) {
            const Clock::time_point t = Clock::now();
            refresh();
            mine.push_back(std::chrono::duration<double>(Clock::now() - t).count());
          }
        }
        // The `false` stops Qt from opening the connection, so a refused login is not tried again
        // here.
        QSqlDatabase::database(name, false).close();
      }
      QSqlDatabase::removeDatabase(name);
      // Timings are gathered in `mine` and merged once at the end, which keeps threads from
      // waiting on the lock while they measure.
      const std::lock_guard lock(mutex);
      run.seconds.insert(run.seconds.end(), mine.begin(), mine.end());
      run.refused += refused;
    });
  start = Clock::now();
  for (std::thread& t : threads)
    t.join();
  run.wall = std::chrono::duration<double>(Clock::now() - start.load()).count();
  return run;
}

double perSecond(const Run& r) { return static_cast<double>(r.seconds.size()) / r.wall; }

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  BenchServer server = parseBenchArguments(argc, argv);
  if (server.users.empty())
    server.users = server.smoke ? std::vector<int>{2} : std::vector<int>{8, 16, 64, 150};
  const std::chrono::duration<double> duration(server.smoke ? 0.0 : 5.0);
  const int least = server.smoke ? 1 : 2;
  try {
    const Db db = openBenchDatabase(server, QStringLiteral("main"), server.database);
    const OrderListFilter filter = windowFilter(db, 30);
    std::vector<qint64> ids;
    {
      QSqlQuery list = orderList(db, filter);
      const int id = list.record().indexOf(QStringLiteral("id"));
      while (list.next())
        ids.push_back(list.value(id).toLongLong());
    }
    // Read before it is overwritten, because the SET after the last run puts this value back.
    SqlQuery setting = db.prepare(QStringLiteral("SELECT @@GLOBAL.max_connections AS n"));
    setting.exec().next();
    const int maxConnections = setting.value(QStringLiteral("n")).toInt();
    // Not in the smoke run, which shares the tests' server.
    const int runLimit = server.smoke ? maxConnections : kDefaultMaxConnections;
    db.prepare(QStringLiteral("SET GLOBAL max_connections = %1").arg(runLimit)).exec();
    std::printf("default view: %zu rows; %u hardware threads here; max_connections %d for the runs\n", ids.size(),
                std::thread::hardware_concurrency(), runLimit);
    std::printf("users   ours: median     p95  refreshes/s   floor: median     p95  refreshes/s   ours/floor  refused logins\n");
    double ratioAt16 = NAN;
    int refusedAtMost = 0;
    int most = 0;
    for (int users : server.users) {
      const Run ours = runUsers(server, users, duration, least, [&](const Db& on) -> std::function<void()> {
        return [on, filter] { drain(orderList(on, filter)); };
      });
      // floorQuery runs once per user, outside the timing; the timed part prepares the finished
      // SQL, executes it and reads its rows.
      const Run floor = runUsers(server, users, duration, least, [&](const Db& on) -> std::function<void()> {
        const QString sql = floorQuery(on, ids, QStringLiteral("floor_ids"));
        return [on, sql] {
          SqlQuery q = on.prepare(sql);
          q.exec();
          drain(std::move(q.result()));
        };
      });
      // For example, 120 refreshes/s against 300 for the floor is 0.40, which meets the target of
      // 1/3.
      const double ratio = perSecond(ours) / perSecond(floor);
      std::printf("%5d %13.1f %7.1f %12.1f %15.1f %7.1f %12.1f %12.2f %15d\n", users, percentile(ours.seconds, 0.5) * 1e3,
                  percentile(ours.seconds, 0.95) * 1e3, perSecond(ours), percentile(floor.seconds, 0.5) * 1e3,
                  percentile(floor.seconds, 0.95) * 1e3, perSecond(floor), ratio, ours.refused + floor.refused);
      if (users == 16)
        ratioAt16 = ratio;
      if (users >= most) {
        most = users;
        refusedAtMost = ours.refused;
      }
    }
    db.prepare(QStringLiteral("SET GLOBAL max_connections = %1").arg(maxConnections)).exec();
    auto verdict = [](bool met) { return met ? "met" : "missed"; };
    std::printf("targets: 16 users, ours/floor refreshes/s >= 1/3 %s; %d users, no refused login %s\n",
                std::isnan(ratioAt16) ? "not run" : verdict(ratioAt16 >= 1.0 / 3), most, verdict(refusedAtMost == 0));
    // The exit code depends on refused logins in the largest run of the order list; a missed ratio
    // is printed but does not fail the program.
    return refusedAtMost == 0 ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "\n*** order_list_users: %s\n", e.what());
    return 1;
  }
}
