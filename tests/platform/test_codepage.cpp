/*
 * Checks the cp1252 conversion in both directions, including input that has no counterpart on the
 * other side.
 */
#include "platform/codepage.h"

#include <gtest/gtest.h>

namespace {

TEST(Codepage, Windows1252BothWays) {
  const QString text = QStringLiteral("São Paulo – Ação € 10 “ok”");
  // The dash, the euro sign and the curly quotes sit in 0x80 to 0x9F, where Latin-1 has control
  // characters.
  const QByteArray bytes("S\xe3o Paulo \x96 A\xe7\xe3o \x80 10 \x93ok\x94");
  EXPECT_EQ(cp1252::encode(text), bytes);
  EXPECT_EQ(cp1252::decode(bytes), text);
}

TEST(Codepage, UnmappableCharactersBecomeQuestionMarks) {
  EXPECT_EQ(cp1252::encode(QStringLiteral("日本 ok")), QByteArray("?? ok"));
  // The five undefined bytes keep their value instead of disappearing.
  EXPECT_EQ(cp1252::decode(QByteArray("\x81\x8d")).size(), 2);
}

}  // namespace
