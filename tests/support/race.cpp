/*
 * Runs one action in two threads at once, each on a database connection of its own, and returns
 * the text of what each threw. Both threads connect first, meet at a latch and then act; the
 * result is read once both are joined.
 */
#include "tests/support/race.h"

#include "tests/support/services.h"
#include "tests/support/test_database.h"

#include <QSqlDatabase>
#include <atomic>
#include <exception>
#include <latch>
#include <thread>

std::array<QString, 2> raceOfTwoUsers(const std::function<void(const Db& db, int user)>& act) {
  static std::atomic<int> races = 0;
  // Numbers the call, so that connection names differ between races: race0_user0, then
  // race1_user0.
  const int race = races++;
  const MariaDbServer servers[2] = {mariaDbServer(), moduleServer()};
  std::array<QString, 2> escaped;
  std::latch start(2);
  std::thread users[2];
  for (int u = 0; u < 2; ++u)
    users[u] = std::thread([&, u] {
      const QString name = QStringLiteral("race%1_user%2").arg(race).arg(u);
      try {
        TestDatabase::instance().openConnectionOn(name, servers[u]);
      } catch (const std::exception& e) {
        escaped[u] = QStringLiteral("cannot connect: ") + QString::fromUtf8(e.what());
        QSqlDatabase::removeDatabase(name);
        // Counts down without waiting, or the other user would block at the latch forever.
        start.count_down();
        return;
      }
      start.arrive_and_wait();
      try {
        act(Db(name), u);
      } catch (const std::exception& e) {
        escaped[u] = QString::fromUtf8(e.what());
        // Empty text means success to the caller.
        if (escaped[u].isEmpty())
          escaped[u] = QStringLiteral("an exception without text");
      }
      QSqlDatabase::database(name, false).close();
      QSqlDatabase::removeDatabase(name);
    });
  for (std::thread& user : users)
    user.join();
  return escaped;
}
