#pragma once

#include <QString>
#include <optional>

struct PostalAddress {
  QString cityCode;  // 7 digits, check digit completed
  QString street;
  QString district;
  QString city;
  QString state;
};

// Looks a postal code up in the national table: fixed-width Windows-1252 lines, the code in
// columns 1-8. The typed code is trimmed and padded with "0" in front to 8 digits. Throws
// AppError when the file cannot be read.
std::optional<PostalAddress> findPostalAddress(const QString& path, const QString& typedCode);

// The table's street for an address typed before it: the house number and what follows
// it (the part after the last comma, when it holds a digit) stay, since the table knows
// streets only.
QString streetKeepingNumber(const QString& street, const QString& typedAddress);
