#include "shared/core/input_rules.h"
#include "shared/ui/form_controls.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QVBoxLayout>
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

// A key outside the set is discarded whatever the edit holds already, such as a stored
// accented name; a paste keeps only the accepted characters.
TEST(KeyFilters, FilterEachKeyAndPasteWhateverTheEditHolds) {
  const struct {
    const char* what;
    void (*rule)(QLineEdit*);
    const char* held;
    const char* typed;
    const char* pasted;
    const char* result;
  } cases[] = {
      {"plain text after an accent", plainText, "SÃO PAULO", "(Ç-1", "", "SÃO PAULO-1"},
      {"plain text pasted", plainText, "", "", "Rua \"Ç\" (5)\n", "Rua  5"},
      {"digits after a letter", digitsOnly, "12a", "b3,", "", "12a3"},
      {"digits pasted", digitsOnly, "", "", "12.345-678\t9", "123456789"},
      {"digits and comma", digitsAndComma, "1.5", "x,5", "", "1.5,5"},
      {"digits and dot", digitsAndDot, "", "1,2.3", "", "12.3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QLineEdit edit;
    c.rule(&edit);
    edit.setText(QString::fromUtf8(c.held));  // set in code: taken whole
    edit.setCursorPosition(int(edit.text().size()));
    QTest::keyClicks(&edit, QString::fromUtf8(c.typed));
    if (*c.pasted) {
      QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
      QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    }
    EXPECT_EQ(edit.text(), QString::fromUtf8(c.result));
  }
}

// A limit stops typing and pasting, never a longer text set in code.
TEST(KeyFilters, ATypingLimitLeavesTextSetInCodeWhole) {
  QWidget window;
  QLineEdit* edit = upperEdit(&window, "cidade", 5);
  QTest::keyClicks(edit, QStringLiteral("campinas"));
  EXPECT_EQ(edit->text(), QStringLiteral("CAMPI"));
  edit->setText(QStringLiteral("SAO JOAO DA BOA VISTA"));
  QTest::keyClicks(edit, QStringLiteral("x"));
  QApplication::clipboard()->setText(QStringLiteral("yz"));
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit->text(), QStringLiteral("SAO JOAO DA BOA VISTA"));
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);  // replaces the selection
  EXPECT_EQ(edit->text(), QStringLiteral("YZ"));
}

// Digits typed after a click on the day replace it, and go on into the month and year.
TEST(DatePicker, TakesADateTypedAfterAClick) {
  QWidget window;
  QDateEdit* date = datePicker(&window, "data");
  (new QVBoxLayout(&window))->addWidget(date);
  date->setDate(QDate(2026, 12, 3));
  window.show();
  QApplication::setActiveWindow(&window);
  // The click lands on the edit inside the picker, between the day's two digits.
  auto* text = date->findChild<QLineEdit*>();
  QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, QPoint(text->fontMetrics().horizontalAdvance(u'0') + 3, text->height() / 2));
  QApplication::processEvents();
  QTest::keyClicks(date, QStringLiteral("01112025"));
  EXPECT_EQ(date->date(), QDate(2025, 11, 1));
}

TEST(DatePicker, OneTabLeavesTheDate) {
  QWidget window;
  QDateEdit* date = datePicker(&window, "data");
  auto* next = new QLineEdit(&window);
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(date);
  layout->addWidget(next);
  window.show();
  QApplication::setActiveWindow(&window);
  date->setFocus();
  QTest::keyClick(date, Qt::Key_Tab);
  EXPECT_TRUE(next->hasFocus());
}

}  // namespace
