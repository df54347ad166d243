/*
 * Checks how numbers, dates and text turn into field text in Brazilian style, and how typed
 * numbers are read back. The separator tests fix the normalised form first; its comma variant is
 * then what the typed-number reader is given, since that reader refuses thousands separators. The
 * remaining tests go the other way, from values to money, plain decimals and the text of a
 * QVariant.
 */
#include "shared/core/errors.h"
#include "shared/core/field_text.h"
#include "shared/core/numbers.h"

#include <QDateTime>
#include <QLocale>
#include <QVariant>
#include <gtest/gtest.h>

namespace {

TEST(Numbers, RightmostSeparatorIsTheDecimalMark) {
  struct Case {
    const char* text;
    const char* withPoint;
    const char* withComma;
  } cases[] = {
      {"1.234,56", "1234.56", "1234,56"},
      {"1,234.56", "1234.56", "1234,56"},
      {"1.234", "1.234", "1,234"},  // a single separator is always the decimal mark
      {"1.234.567", "1234.567", "1234,567"},
      {"12", "12", "12"},
      {"", "", ""},
      {",", ".", ","},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(numberWithDecimalPoint(QString::fromUtf8(c.text)), QString::fromUtf8(c.withPoint)) << c.text;
    EXPECT_EQ(numberWithDecimalComma(QString::fromUtf8(c.text)), QString::fromUtf8(c.withComma)) << c.text;
  }
}

TEST(Numbers, TypedNumbersReadInTheBrazilianLocaleWhateverTheMachineLocale) {
  // With a point as the default decimal mark, a reader that followed the default locale would
  // misread "10,5".
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_DOUBLE_EQ(readTypedNumber(QStringLiteral(" 10,5 ")), 10.5);
  EXPECT_DOUBLE_EQ(readTypedNumber(QString()), 0.0);
  EXPECT_DOUBLE_EQ(readTypedNumber(QStringLiteral(",25")), 0.25);
  EXPECT_DOUBLE_EQ(readTypedNumber(numberWithDecimalComma(QStringLiteral("1.234,56"))), 1234.56);
  // "1.234,56" is refused here but passes above, where numberWithDecimalComma has already reduced
  // it to "1234,56".
  for (const char* bad : {"1,2,3", "1.234,56", "abc", "-5", "10.5"})
    EXPECT_THROW(readTypedNumber(QString::fromUtf8(bad)), AppError) << bad;
  // The default locale is process-wide and would otherwise carry over into later tests.
  QLocale::setDefault(QLocale::c());
}

TEST(Numbers, MoneyAndPlainFormats) {
  EXPECT_EQ(formatMoney(1234.5), QStringLiteral("1.234,50"));
  EXPECT_EQ(formatMoney(0), QStringLiteral("0,00"));
  // Rounds to zero at two decimals, and the minus sign must go with it.
  EXPECT_EQ(formatMoney(-0.001), QStringLiteral("0,00"));
  EXPECT_EQ(formatMoney(-1234567.891), QStringLiteral("-1.234.567,89"));
  EXPECT_EQ(floatText(1234.5), QStringLiteral("1234,5"));
  // The sum is 0.30000000000000004 as a double, so the text must be rounded.
  EXPECT_EQ(floatText(0.1 + 0.2), QStringLiteral("0,3"));
  EXPECT_EQ(floatText(3), QStringLiteral("3"));
}

TEST(Numbers, FieldTextOfEachKind) {
  EXPECT_EQ(fieldText(QVariant()), QString());
  EXPECT_EQ(fieldText(QVariant(12.25)), QStringLiteral("12,25"));
  EXPECT_EQ(fieldText(QVariant(qlonglong(42))), QStringLiteral("42"));
  EXPECT_EQ(fieldText(QDate(2024, 3, 5)), QStringLiteral("05/03/2024"));
  EXPECT_EQ(fieldText(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))), QStringLiteral("05/03/2024 14:07:09"));
  // A time of midnight is left out, so such a value reads like a plain date.
  EXPECT_EQ(fieldText(QDateTime(QDate(2024, 3, 5), QTime(0, 0))), QStringLiteral("05/03/2024"));
  EXPECT_EQ(fieldText(QStringLiteral("São Paulo")), QStringLiteral("São Paulo"));
}

}  // namespace
