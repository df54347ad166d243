/*
 * Types into an upper-casing line edit key by key, with a letter whose upper case is two
 * characters long.
 */
#include "shared/ui/form_controls.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(UpperCaseEdit, TypedTextStaysInOrderWhenUpperCaseIsLonger) {
  QWidget window;
  QLineEdit* edit = upperEdit(&window, "bairro", 45);
  QTest::keyClicks(edit, QStringLiteral("Vila Großmann"));
  EXPECT_EQ(edit->text(), QStringLiteral("VILA GROSSMANN"));
  EXPECT_EQ(edit->cursorPosition(), edit->text().size());

  // Typed in the middle, the cursor stays after the inserted letters.
  edit->setCursorPosition(5);
  QTest::keyClicks(edit, QStringLiteral("ß"));
  EXPECT_EQ(edit->text(), QStringLiteral("VILA SSGROSSMANN"));
  // One key press inserted "SS", so the cursor moves from 5 to 7, not to 6.
  EXPECT_EQ(edit->cursorPosition(), 7);
}

}  // namespace
