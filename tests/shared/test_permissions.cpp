/*
 * Checks how a permission text is read: in groups of four characters from the left, each a number
 * compared with the wanted code. The tables pair one text with codes it must grant and codes it
 * must refuse. The other tests fix what ends the reading: a match, an empty group, a malformed
 * group or the limit of a thousand groups.
 */
#include "shared/core/errors.h"
#include "shared/core/permissions.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* what;
  const char* codes;
  std::vector<int> granted;
  std::vector<int> refused;
};

TEST(Permissions, GroupsOfFourCharacters) {
  // Groups go by position, not by blanks: "1324 1325" splits into "1324", " 132" and "5", so 132
  // and 5 are granted while 1325 is not.
  const Case cases[] = {
      {"five codes in a row", "13241325132714501368", {1324, 1325, 1327, 1450, 1368}, {1326, 1331, 132, 0}},
      {"a blank shifts the following groups", "1324 1325", {1324, 132, 5}, {1325}},
      {"blanks around a group are ignored", " 12 1325", {12, 1325}, {1}},
      {"empty text grants nothing", "", {}, {0, 1324}},
      {"an empty group ends the reading", "1324    1325", {1324}, {1325}},
      {"the launcher's representative codes read as four groups", "21053213799561853632",
       {2105, 3213, 7995, 6185, 3632}, {1324}},
  };
  for (const Case& c : cases) {
    for (int code : c.granted)
      EXPECT_TRUE(hasPermission(QString::fromUtf8(c.codes), code)) << c.what << ": " << code;
    for (int code : c.refused)
      EXPECT_FALSE(hasPermission(QString::fromUtf8(c.codes), code)) << c.what << ": " << code;
  }
}

TEST(Permissions, AGroupThatIsNotANumberIsAnErrorNotAGrant) {
  for (const char* codes : {"13x4", "-132", "12 4", "+123", "0x10"})
    EXPECT_THROW(hasPermission(QString::fromUtf8(codes), 1324), AppError) << codes;
  // A bad group after the matching one is never reached.
  EXPECT_TRUE(hasPermission(QStringLiteral("1324abcd"), 1324));
}

TEST(Permissions, StopsAfterAThousandGroups) {
  // Here 1324 is group 1001 and is not reached; below, after 999 fillers, it is group 1000 and
  // still counts.
  const QString codes = QStringLiteral("0001").repeated(1000) + QStringLiteral("1324");
  EXPECT_FALSE(hasPermission(codes, 1324));
  EXPECT_TRUE(hasPermission(QStringLiteral("0001").repeated(999) + QStringLiteral("1324"), 1324));
}

}  // namespace
