/*
 * Reads one `mconfig` value by its code; a missing row and a NULL `valor` both give empty text.
 */
#include "shared/config.h"

#include "shared/db.h"
#include "shared/text.h"

QString readConfig(const Db& db, int code) {
  SqlQuery q = db.prepare(QStringLiteral("SELECT valor FROM mconfig WHERE codigo = :codigo"));
  q.bind(QStringLiteral("codigo"), code).exec();
  return q.next() ? trimBlanks(q.value(QStringLiteral("valor")).toString()) : QString();
}
