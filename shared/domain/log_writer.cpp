/*
 * Appends rows to the log tables. Order and client events go through one shared INSERT that
 * differs only in the table name, while the general log has its own columns and formats its time
 * here instead of leaving it to the server.
 */
#include "shared/domain/log_writer.h"

#include "platform/clock.h"
#include "shared/core/db.h"

namespace {

// The order and client logs share one layout; the table comes only from the two writers.
void insertEvent(const Db& db, const QString& table, const QString& sessionUser, const LogEvent& event) {
  // A table name cannot be a bound parameter, so it is placed into the text; it has to stay a
  // literal of this code, while the event's values are bound.
  db.prepare(QStringLiteral("INSERT INTO %1 (documento, data, tipo, usuario, descricao) "
                            "VALUES (:documento, now(), :tipo, :usuario, :descricao)")
                 .arg(table))
      .bind(QStringLiteral("documento"), event.documento)
      .bind(QStringLiteral("tipo"), event.tipo)
      .bind(QStringLiteral("usuario"), sessionUser)
      .bind(QStringLiteral("descricao"), event.descricao)
      .exec();
}

}  // namespace

void writeOrderLog(const Db& db, const QString& sessionUser, const LogEvent& event) {
  insertEvent(db, QStringLiteral("log_pedido_venda"), sessionUser, event);
}

void writeClientLog(const Db& db, const QString& sessionUser, const LogEvent& event) {
  insertEvent(db, QStringLiteral("log_cliente"), sessionUser, event);
}

void writeGeneralLog(const Db& db, const QString& sessionUser, const GeneralLogEntry& entry) {
  // The time comes from `currentClock()`, so it can differ from the now() of the other logs when
  // the two clocks disagree.
  db.prepare(QStringLiteral("INSERT INTO log (descricao, usuario, data, base, programa) "
                            "VALUES (:descricao, :usuario, :data, :base, :programa)"))
      .bind(QStringLiteral("descricao"), entry.descricao)
      .bind(QStringLiteral("usuario"), sessionUser)
      .bind(QStringLiteral("data"), currentClock().now().toString(entry.dateFormat))
      .bind(QStringLiteral("base"), entry.base)
      .bind(QStringLiteral("programa"), entry.programa)
      .exec();
}
