/*
 * Reads settings by numeric code from the test database, covering trimming, a missing code and a
 * failing query.
 */
#include "shared/core/config.h"
#include "shared/core/errors.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

namespace {

TEST(Config, ReadsTheTrimmedValueOfACode) {
  const Db& db = testDb();
  // Rows left by other tests would otherwise clash with the inserts or supply the code 153 that
  // must be missing.
  TestDatabase::instance().empty({"mconfig"});
  insertConfig(db, 168, QStringLiteral("  30 \r\n"));
  insertConfig(db, 92, QStringLiteral("ftp.example.com.br"));
  EXPECT_EQ(readConfig(db, 168), QStringLiteral("30"));
  EXPECT_EQ(readConfig(db, 92), QStringLiteral("ftp.example.com.br"));
  EXPECT_EQ(readConfig(db, 153), QString());  // a missing code is empty, not an error
}

TEST(Config, AFailingQueryReachesTheCaller) {
  Db closed(QStringLiteral("not-a-connection"));
  EXPECT_THROW(readConfig(closed, 168), DbError);
}

}  // namespace
