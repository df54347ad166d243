#include "documents/document_manager_sql.h"
#include "documents/document_store.h"
#include "tests/support/race.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

namespace {

// Two users saving a new document at the same moment draw the same next number; the one
// who loses is offered the next number and saves again, as the manager lets him.
TEST(DocumentRace, TwoNewDocumentsDrawingTheSameNumberEachEndUpWithANumberOfTheirOwn) {
  TestDatabase::instance().empty({"documentos_controle"});
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE(round);
    int saved[2] = {};
    int taken[2] = {};
    const auto escaped = raceOfTwoUsers([&](const Db& db, int user) {
      DocumentRecord document;
      document.descricao = QStringLiteral("round %1 user %2").arg(round).arg(user);
      document.datadoc = QDateTime(QDate(2024, 3, 18), QTime(9, 0));
      document.usuario = QStringLiteral("USER%1").arg(user);
      for (int attempt = 0; attempt < 3 && saved[user] == 0; ++attempt) {
        document.id = nextDocumentNumber(db).toInt();
        if (insertedUnlessNumberTaken(db, document))
          saved[user] = document.id;
        else
          ++taken[user];
      }
    });
    ASSERT_EQ(escaped[0], QString());
    ASSERT_EQ(escaped[1], QString());
    ASSERT_NE(saved[0], 0);
    ASSERT_NE(saved[1], 0);
    EXPECT_NE(saved[0], saved[1]);
    EXPECT_LE(taken[0] + taken[1], 2);
    for (int user = 0; user < 2; ++user) {
      SqlQuery q = testDb().prepare(QStringLiteral("SELECT id FROM documentos_controle WHERE descricao = :d"));
      q.bind(QStringLiteral("d"), QStringLiteral("round %1 user %2").arg(round).arg(user)).exec();
      ASSERT_TRUE(q.next());
      EXPECT_EQ(q.value(QStringLiteral("id")).toInt(), saved[user]);
      EXPECT_FALSE(q.next());
    }
  }
}

}  // namespace
