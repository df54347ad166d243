/*
 * Detects a client library that misreads dates: readKnownDate fetches a fixed date through a
 * prepared statement and preparedDateFault compares it with kKnownDate. The SQL literal and the
 * constant must stay the same day.
 */
#include "shared/core/client_library_check.h"

#include "shared/core/db.h"

#include <QDate>
#include <QDateTime>

namespace {
const QDate kKnownDate(2001, 2, 3);
}

QVariant readKnownDate(const Db& db) {
  SqlQuery q = db.prepare(QStringLiteral("SELECT DATE '2001-02-03' AS conhecida FROM DUAL WHERE 1 = :um"));
  q.bind(QStringLiteral("um"), 1).exec();
  return q.next() ? q.value(QStringLiteral("conhecida")) : QVariant();
}

std::optional<QString> preparedDateFault(const QVariant& readBack) {
  // An invalid value converts to an invalid date, so a query without a row is reported as well.
  if (readBack.toDate() == kKnownDate)
    return std::nullopt;
  return QStringLiteral(
      "A biblioteca cliente do MariaDB desta máquina (pacote libmariadb3) lê as datas do banco de dados como "
      "inválidas, e todas as datas do módulo ficariam vazias.\n"
      "Atualize o pacote (apt-get update && apt-get install --only-upgrade libmariadb3, ou scripts/setup) e "
      "abra o módulo novamente.");
}
