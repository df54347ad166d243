/*
 * Drives convertDate through a table of input forms, output forms and styles, including text too
 * short or irregular to cut into parts.
 */
#include "shared/core/dates.h"

#include <gtest/gtest.h>

namespace {

// Style 1 gives day/month/year, 2 a two-digit year first, and 3 the year first with dashes;
// compact output ignores the style. When parts are missing the separators remain, so "15" in style
// 9 becomes "--", while compact output has none and comes out empty.
TEST(Dates, ConvertDate) {
  struct Case {
    const char* text;
    bool compactIn, compactOut;
    int style;
    const char* expected;
  } cases[] = {
      {"20240315", true, false, 1, "15/03/2024"},
      {"240315", true, false, 2, "24/03/15"},
      {"20240315", true, true, 1, "20240315"},
      {"2024-03-15", false, false, 1, "15/03/2024"},
      {"2024/03/15", false, true, 1, "20240315"},
      {"15/03/2024", false, false, 3, "2024-03-15"},
      {"15-03-24", false, false, 2, "24/03/15"},
      {"15/03/2024", false, true, 0, "20240315"},
      // Parts that cannot be cut out stay empty; nothing reads past the end.
      {"2024031", true, false, 1, "//"},
      {"", true, true, 1, ""},
      {"", false, false, 1, "//"},
      {"15", false, false, 9, "--"},
      {"15/03", false, true, 1, ""},
      {"2024-3-15", false, false, 1, "//"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(convertDate(QString::fromUtf8(c.text), c.compactIn, c.compactOut, c.style), QString::fromUtf8(c.expected))
        << c.text << " " << c.compactIn << c.compactOut << c.style;
}

}  // namespace
