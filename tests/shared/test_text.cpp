/*
 * Checks the text helpers for trimming, padding, searching, cutting out marked parts and filtering
 * characters, and the search for a combo box item. Most cases sit in tables whose rows each fix
 * one edge, such as a width below zero or a marker outside the range. Trimming comes first because
 * padding shows the same trimming in its results, and dotted codes show the same padding and
 * cutting, applied to each part.
 */
#include "shared/core/text.h"
#include "shared/ui/combo_search.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {

TEST(Text, TrimBlanksRemovesControlCharactersToo) {
  // The character 01 at the end goes like a blank, while the space inside the text stays.
  EXPECT_EQ(trimBlanks(QStringLiteral(" \t abc d\r\n\x01")), QStringLiteral("abc d"));
  EXPECT_EQ(trimBlanks(QStringLiteral(" \n ")), QString());
  EXPECT_EQ(trimBlanks(QString()), QString());
}

TEST(Text, PadOrCut) {
  // The text is trimmed before it is measured: " 12 " counts as two characters and gets three
  // stars. Cutting keeps the beginning even when padding goes in front, so "123456" at width 3
  // gives "123". The pad text is added once per missing character: "a" at width 3 lacks two and
  // gets "xy" twice, which makes the result longer than the width.
  struct Case {
    const char* text;
    int width;
    bool inFront;
    const char* pad;
    const char* expected;
  } cases[] = {
      {"12", 5, true, "0", "00012"},
      {" 12 ", 5, false, "*", "12***"},
      {"123456", 3, true, "0", "123"},
      {"abc", 3, true, "0", "abc"},
      {"", 2, true, "0", "00"},
      {"a", 3, true, "xy", "xyxya"},  // the pad text is repeated, not cut
      {"abc", 0, true, "0", ""},
      {"abc", -2, true, "0", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(padOrCut(QString::fromUtf8(c.text), c.width, c.inFront, QString::fromUtf8(c.pad)),
              QString::fromUtf8(c.expected))
        << c.text << " / " << c.width;
}

TEST(Text, ContainsIgnoringCase) {
  EXPECT_TRUE(containsIgnoringCase(QStringLiteral("são"), QStringLiteral("Em SÃO Paulo")));
  EXPECT_FALSE(containsIgnoringCase(QStringLiteral("Rio"), QStringLiteral("Em São Paulo")));
}

TEST(Text, TextBetweenMarkers) {
  const QString xml = QStringLiteral("<nfe><chNFe>3524</chNFe><nProt>1</nProt></nfe>");
  struct Case {
    const char* what;
    const char* start;
    const char* end;
    // A `to` of 0 means up to the end of the text. Counting from 1, <chNFe> fills positions 6 to
    // 12 and its end marker begins at 17. A range ending at 14 therefore misses the end marker; a
    // start at 10 still accepts the start marker, which ends at 12, and a start at 14 does not.
    int from, to;
    const char* text;
    const char* expected;
  } cases[] = {
      {"first pair", "<chnfe>", "</CHNFE>", 1, 0, nullptr, "3524"},
      {"second pair", "<nProt>", "</nProt>", 1, 0, nullptr, "1"},
      {"start marker missing", "<x>", "</x>", 1, 0, nullptr, ""},
      {"end marker outside the range", "<chNFe>", "</chNFe>", 1, 14, nullptr, ""},
      {"start marker ending before the start position", "<chNFe>", "</chNFe>", 14, 0, nullptr, ""},
      {"start marker beginning before the start position", "<chNFe>", "</chNFe>", 10, 0, nullptr, "3524"},
      {"empty between adjacent markers", "[", "]", 1, 0, "a[]b]", ""},
      {"the last character never starts the end marker", "[", "]", 1, 0, "[x]", ""},
      {"short text", "<a>", "</a>", 1, 0, "<a", ""},
      {"empty text", "<a>", "</a>", 1, 0, "", ""},
      {"positions past the end", "<a>", "</a>", 50, 90, "<a>x</a>", ""},
  };
  for (const auto& c : cases) {
    // A null pointer selects the shared XML, whereas "" is an empty text to be searched as such.
    const QString text = c.text ? QString::fromUtf8(c.text) : xml;
    EXPECT_EQ(textBetween(QString::fromUtf8(c.start), QString::fromUtf8(c.end), c.from, c.to, text),
              QString::fromUtf8(c.expected))
        << c.what;
  }
}

TEST(Text, KeepOrDrop) {
  // The flag chooses the meaning of the list: true keeps the listed characters, false drops them.
  EXPECT_EQ(keepOrDrop(QStringLiteral("12.345.678/0001-90"), QStringLiteral("0123456789"), true),
            QStringLiteral("12345678000190"));
  EXPECT_EQ(keepOrDrop(QStringLiteral("12.345-6"), QStringLiteral(".-"), false), QStringLiteral("123456"));
  EXPECT_EQ(keepOrDrop(QString(), QStringLiteral("1"), true), QString());
}

TEST(Text, PadDottedCode) {
  EXPECT_EQ(padDottedCode(QStringLiteral("1.2.10")), QStringLiteral("001.002.010"));
  // Each part becomes exactly three characters, so a longer one loses its end and an empty one
  // becomes "000".
  EXPECT_EQ(padDottedCode(QStringLiteral("1234.5")), QStringLiteral("123.005"));
  EXPECT_EQ(padDottedCode(QStringLiteral("7")), QStringLiteral("007"));
  EXPECT_EQ(padDottedCode(QStringLiteral("1..2")), QStringLiteral("001.000.002"));
}

TEST(Text, ComboItemSearchMatchesTheBeginningCaseSensitively) {
  QComboBox combo;
  combo.addItems({QStringLiteral("14 - Duplicata"), QStringLiteral("15 - Boleto"), QStringLiteral("Venda")});
  EXPECT_EQ(comboItemIndex(combo, QStringLiteral("15")), 1);
  // Both "14 - Duplicata" and "15 - Boleto" begin with "1"; the first item wins.
  EXPECT_EQ(comboItemIndex(combo, QStringLiteral("1")), 0);
  EXPECT_EQ(comboItemIndex(combo, QStringLiteral("venda")), -1);
  EXPECT_EQ(comboItemIndex(combo, QStringLiteral("Boleto")), -1);
}

}  // namespace
