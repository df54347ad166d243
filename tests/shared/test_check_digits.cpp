/*
 * Runs three digit routines over fixed tables. Bad input is answered differently by each:
 * isValidCnpj returns false for a wrong length or a letter, isValidCpf throws, and ibgeCityCode
 * returns a message for a wrong length but throws for a letter.
 */
#include "shared/core/check_digits.h"
#include "shared/core/errors.h"

#include <gtest/gtest.h>

namespace {

// For 112223330001 the weighted sum is 102, remainder 3 by 11, so the first check digit is 8; with
// it the sum is 120, remainder 10, giving 1.
TEST(CheckDigits, Cnpj) {
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {
      {"11222333000181", true},
      {"11444777000161", true},
      {"11222333000182", false},
      {"11222333000191", false},
      {"11111111111111", false},  // equal digits, although the check digits would match
      {"00000000000000", false},
      {"1122233300018", false},
      {"112223330001811", false},
      {"11.222.333/000", false},
      {"1122233300018a", false},
      {"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(isValidCnpj(QString::fromUtf8(c.text)), c.valid) << c.text;
}

TEST(CheckDigits, Cpf) {
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {
      {"52998224725", true},
      {"11144477735", true},
      {"52998224726", false},
      {"52998224715", false},
      {"11111111111", true},  // eleven equal digits pass this check
      {"00000000000", true},
      {"52998224725xyz", true},  // only the first eleven characters count
  };
  for (const auto& c : cases)
    EXPECT_EQ(isValidCpf(QString::fromUtf8(c.text)), c.valid) << c.text;
}

// Even the usual punctuation counts as a non-digit, so callers must strip it first.
TEST(CheckDigits, CpfWithANonDigitOrTooShortIsAnError) {
  for (const char* text : {"529.982.247-25", "5299822472a", "5299822472", ""})
    EXPECT_THROW(isValidCpf(QString::fromUtf8(text)), AppError) << text;
}

// For 355030, doubling alternate digits and adding the digits of the products gives 3+1+5+0+3+0 =
// 12, and 8 completes 20. The same rule would give 220191 a 1, not the expected 9.
TEST(CheckDigits, IbgeCityCode) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"355030", "3550308"},   // São Paulo
      {"3550301", "3550308"},  // a wrong check digit is corrected
      {"330455", "3304557"},   // Rio de Janeiro
      {"220191", "2201919"},   // an exceptional code
      {"5203962", "5203962"},
      {"431490", "4314902"},   // Porto Alegre
      {"12345", "Tamanho Inválido"},
      {"", "Tamanho Inválido"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ibgeCityCode(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
  EXPECT_THROW(ibgeCityCode(QStringLiteral("35a030")), AppError);
}

}  // namespace
