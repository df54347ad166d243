/*
 * Looks up a single `mconfig` setting by code; callers get empty text for a missing row, not an
 * error.
 */
#include "shared/core/config.h"

#include "shared/core/db.h"
#include "shared/core/text.h"

QString readConfig(const Db& db, int code) {
  SqlQuery q = db.prepare(QStringLiteral("SELECT valor FROM mconfig WHERE codigo = :codigo"));
  q.bind(QStringLiteral("codigo"), code).exec();
  return q.next() ? trimBlanks(q.value(QStringLiteral("valor")).toString()) : QString();
}
