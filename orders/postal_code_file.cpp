/*
 * Scans a fixed-width text file line by line for one postal code and cuts the address out of the
 * first matching line by column numbers. A separate helper joins the house number of an already
 * typed address to the street found.
 */
#include "orders/postal_code_file.h"

#include "platform/codepage.h"
#include "shared/core/check_digits.h"
#include "shared/core/errors.h"
#include "shared/core/text.h"

#include <QFile>
#include <algorithm>

namespace {

// A field of the record by its 1-based first and last columns.
QString columns(const QString& line, int first, int last) { return trimBlanks(line.mid(first - 1, last - first + 1)); }

}  // namespace

QString streetKeepingNumber(const QString& street, const QString& typedAddress) {
  const qsizetype comma = typedAddress.lastIndexOf(u',');
  if (comma < 0)
    return street;
  const QString number = typedAddress.mid(comma + 1).trimmed();
  const bool holdsDigit = std::any_of(number.begin(), number.end(), [](QChar c) { return c.isDigit(); });
  // The tail after the last comma counts as a number when any digit is in it: "Rua A, 12 B" keeps
  // ", 12 B", while "Rua A, fundos" gives the bare street.
  return holdsDigit ? street + QStringLiteral(", ") + number : street;
}

std::optional<PostalAddress> findPostalAddress(const QString& path, const QString& typedCode) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw AppError(QStringLiteral("Não foi possível abrir \"%1\": %2").arg(path, file.errorString()));
  const QString code = padOrCut(typedCode, 8, true, QStringLiteral("0"));
  while (!file.atEnd()) {
    QString line = cp1252::decode(file.readLine());
    while (line.endsWith(u'\n') || line.endsWith(u'\r'))
      line.chop(1);
    if (line.left(8) != code)
      continue;
    // Columns 10 to 15 become mid(9, 6).
    return PostalAddress{ibgeCityCode(columns(line, 10, 15)), columns(line, 31, 75), columns(line, 92, 136),
                         columns(line, 153, 197), columns(line, 17, 18)};
  }
  return std::nullopt;
}
