/*
 * Validates CNPJ and CPF numbers and completes IBGE city codes by recomputing their check digits.
 * Input is tested for digits before any arithmetic, because digitAt merely subtracts '0' from the
 * character.
 */
#include "shared/core/check_digits.h"

#include "shared/core/errors.h"

#include <QStringList>
#include <algorithm>

namespace {

// Accepts ASCII digits only; QChar::isDigit would also let through digits of other scripts, which
// digitAt would turn into wrong values.
bool allDigits(QStringView text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

int digitAt(QStringView text, qsizetype i) { return text.at(i).unicode() - u'0'; }

// Weights 2..9 repeating from the rightmost digit; 0 or 1 as remainder gives 0.
int cnpjCheckDigit(QStringView digits) {
  int sum = 0;
  int weight = 2;
  for (qsizetype i = digits.size() - 1; i >= 0; --i) {
    sum += digitAt(digits, i) * weight;
    weight = weight == 9 ? 2 : weight + 1;
  }
  // For 112223330001 the sum is 102, the remainder 3 and the digit 8.
  const int remainder = sum % 11;
  return remainder < 2 ? 0 : 11 - remainder;
}

// Weights from digits.size() + 1 down to 2; 10 or 11 gives 0.
int cpfCheckDigit(QStringView digits) {
  int sum = 0;
  for (qsizetype i = 0; i < digits.size(); ++i)
    sum += digitAt(digits, i) * int(digits.size() + 1 - i);
  // For 123456789 the sum is 210 and the remainder 1, so 11 - 1 = 10 becomes 0.
  const int digit = 11 - sum % 11;
  return digit >= 10 ? 0 : digit;
}

}  // namespace

bool isValidCnpj(const QString& text) {
  // The length test comes first, so text.at(0) and the fixed positions below exist.
  if (text.size() != 14 || !allDigits(text))
    return false;
  if (text.count(text.at(0)) == 14)
    return false;
  const QStringView digits(text);
  // The second digit is computed over 13 digits, the first check digit included.
  return cnpjCheckDigit(digits.left(12)) == digitAt(digits, 12) &&
         cnpjCheckDigit(digits.left(13)) == digitAt(digits, 13);
}

bool isValidCpf(const QString& text) {
  const QStringView digits = QStringView(text).left(11);
  if (digits.size() < 11 || !allDigits(digits))
    throw AppError(QStringLiteral("CPF com caracteres inválidos: '%1'").arg(text));
  return cpfCheckDigit(digits.left(9)) == digitAt(digits, 9) &&
         cpfCheckDigit(digits.left(10)) == digitAt(digits, 10);
}

QString ibgeCityCode(const QString& text) {
  if (text.size() <= 5)
    return QStringLiteral("Tamanho Inválido");
  const QString firstSix = text.left(6);
  static const QStringList exceptional = {
      QStringLiteral("2201919"), QStringLiteral("2202251"), QStringLiteral("2201988"),
      QStringLiteral("2611533"), QStringLiteral("3117836"), QStringLiteral("3152131"),
      QStringLiteral("4305871"), QStringLiteral("5203939"), QStringLiteral("5203962")};
  // These codes do not follow the calculation, so they are matched first: 220191 would compute 1,
  // but its listed code ends in 9.
  for (const QString& code : exceptional)
    if (code.startsWith(firstSix))
      return code;
  if (!allDigits(firstSix))
    throw AppError(QStringLiteral("Código IBGE inválido: '%1'").arg(text));
  int sum = 0;
  for (qsizetype i = 0; i < 6; ++i) {
    // Weights alternate 1 and 2, and a two-digit product counts as the sum of its digits: 5 * 2 =
    // 10 adds 1.
    const int product = digitAt(firstSix, i) * (i % 2 == 0 ? 1 : 2);
    sum += product / 10 + product % 10;
  }
  // 355030 sums to 12, giving 8. The outer % 10 turns the 10 of a sum ending in 0 into 0.
  return firstSix + QString::number((10 - sum % 10) % 10);
}
