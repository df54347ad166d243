/*
 * Searches a fixed-width code list group by group until it meets the wanted code, an empty group
 * or a group that is not a number.
 */
#include "shared/core/permissions.h"

#include "shared/core/errors.h"
#include "shared/core/text.h"

#include <algorithm>

namespace {

constexpr int kGroupWidth = 4;
constexpr int kMaxGroups = 1000;

bool isNumber(const QString& group) {
  return std::all_of(group.begin(), group.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

bool hasPermission(const QString& codes, int code) {
  for (int i = 0; i < kMaxGroups; ++i) {
    // Group i starts at character 4 * i: in "12  345 " the second group is "345 ". Past the end
    // mid() gives an empty string, which ends the search.
    const QString group = trimBlanks(codes.mid(qsizetype(i) * kGroupWidth, kGroupWidth));
    if (group.isEmpty())
      return false;
    if (!isNumber(group))
      throw AppError(QStringLiteral("Código de permissão inválido: '%1'").arg(group));
    if (group.toInt() == code)
      return true;
  }
  return false;
}
