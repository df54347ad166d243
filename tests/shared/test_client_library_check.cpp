/*
 * Exercises a probe for a client library that misreads dates: readKnownDate fetches a fixed date
 * from the test database, and preparedDateFault turns what was read into either nothing or a fault
 * text.
 */
#include "shared/core/client_library_check.h"
#include "tests/support/test_database.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

namespace {

TEST(ClientLibraryCheck, TheKnownDateReadsBackThroughAPreparedStatement) {
  const QVariant read = readKnownDate(testDb());
  EXPECT_EQ(read.toDate(), QDate(2001, 2, 3));
  EXPECT_EQ(preparedDateFault(read), std::nullopt);
}

TEST(ClientLibraryCheck, AWrongDateNamesTheLibraryAndTheFix) {
  struct Case {
    const char* what;
    QVariant read;
  };
  const Case cases[] = {
      {"invalid date, as the faulty library gives", QVariant(QDate())},
      {"invalid date and time", QVariant(QDateTime())},
      {"no value", QVariant()},
      {"another date", QVariant(QDate(2001, 3, 2))},
  };
  // The last case is a valid date with day and month swapped, so checking validity alone would not
  // be enough.
  for (const Case& c : cases) {
    const std::optional<QString> fault = preparedDateFault(c.read);
    // Stops the test here when there is no fault text, since the next lines dereference it.
    ASSERT_TRUE(fault.has_value()) << c.what;
    EXPECT_TRUE(fault->contains(QStringLiteral("libmariadb3"))) << c.what;
    EXPECT_TRUE(fault->contains(QStringLiteral("--only-upgrade libmariadb3"))) << c.what;
  }
}

}  // namespace
