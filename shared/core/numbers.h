#pragma once

#include <QString>
#include <optional>

class QLocale;

// Brazilian Portuguese: decimal comma, thousands dot; used whatever the machine's locale is.
const QLocale& brazil();

// The rightmost "." or "," becomes the decimal mark; separators left of it are dropped.
// A single separator is always taken as the decimal mark.
QString numberWithDecimalPoint(const QString& text);
QString numberWithDecimalComma(const QString& text);

// Reads a number written with the decimal comma and no thousands separators; throws
// AppError when the text is not such a number.
double parseNumber(const QString& text);

// A number typed by a user: trimmed and read with "0" in front, so an empty field is 0.
double readTypedNumber(const QString& text);
// A whole number typed by a user, read the same way; throws AppError when it is not one.
int readTypedInteger(const QString& text);
// Only digits that fit a 64-bit integer; anything else (signs, blanks, "12abc", "1e2") is
// none, so typed text bound against an integer column never lets the server read a
// number out of it.
std::optional<qint64> wholeNumber(const QString& text);

// Money and amounts: thousands separators and two decimals ("1.234,56").
QString formatMoney(double value);

// A number in a display format such as "R$ #,##0.0000": the prefix, thousands separators
// when grouped, a fixed count of decimals; the minus sign goes in front of the prefix.
QString formatNumber(double value, int decimals, bool grouped, const QString& prefix = QString());

// The plain text of a floating-point number: decimal comma, no thousands separators, up
// to 15 significant digits ("1234,5").
QString floatText(double value);
