#include "shared/core/db.h"

#include "shared/core/errors.h"
#include "shared/core/session_settings.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlError>
#include <optional>

namespace {

// MariaDB's code for a value its column cannot hold (strict mode refuses the statement).
const QString kOutOfRange = QStringLiteral("1264");

QString describe(const QSqlError& error) {
  const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
  if (error.nativeErrorCode() == kOutOfRange) {
    const QRegularExpressionMatch column = QRegularExpression(QStringLiteral("column '([^']*)'")).match(text);
    return QStringLiteral("Valor grande demais para o campo %1; nada foi gravado.")
        .arg(column.hasMatch() ? column.captured(1) : QStringLiteral("informado"));
  }
  return text.isEmpty() ? QStringLiteral("erro de banco de dados") : text;
}

// The codes for a server that went away or a connection that broke: the client library's,
// and the server's own when it ends the session (shutting down, killed, idle too long).
bool connectionLost(const QSqlError& error) {
  static const QStringList codes = {QStringLiteral("2006"), QStringLiteral("2013"), QStringLiteral("2055"),
                                    QStringLiteral("1053"), QStringLiteral("1927"), QStringLiteral("4031")};
  return codes.contains(error.nativeErrorCode());
}

// Lost to another transaction: a deadlock, or on a cluster a failed certification; a lock
// wait that timed out.
bool conflict(int code) { return code == 1213 || code == 1205; }

const QString kNotRun = QStringLiteral("a última ação não foi executada");

// The server's refusals of a login for its limits: every connection it allows in use
// (1040), or the database user's own limit (1203, and 1226 for any resource of the user).
std::optional<QString> limitRefusal(const QSqlError& error) {
  const QString code = error.nativeErrorCode();
  if (code == QLatin1String("1040"))
    return QStringLiteral("O servidor de banco de dados recusou a conexão: todas as conexões que ele permite estão em uso"
                          " (Too many connections). Tente de novo em alguns instantes; se continuar, avise o"
                          " administrador do banco de dados.");
  if (code == QLatin1String("1203") || code == QLatin1String("1226"))
    return QStringLiteral("O servidor de banco de dados recusou a conexão: o usuário do banco de dados atingiu o limite"
                          " de conexões permitido para ele. Feche outros programas que o usam ou avise o"
                          " administrador do banco de dados.");
  return std::nullopt;
}

// By connection name; connections of other threads (tests' second users) open alongside.
QMutex settingsMutex;
QHash<QString, SessionSettings>& settingsByConnection() {
  static QHash<QString, SessionSettings> settings;
  return settings;
}

}  // namespace

void setSessionSettings(const QString& connectionName, const SessionSettings& settings) {
  const QMutexLocker lock(&settingsMutex);
  settingsByConnection().insert(connectionName, settings);
}

bool openSession(QSqlDatabase connection) {
  if (!connection.open())
    return false;
  SessionSettings settings;
  {
    const QMutexLocker lock(&settingsMutex);
    settings = settingsByConnection().value(connection.connectionName());
  }
  if (!settings.syncWait)
    return true;
  QSqlQuery q(connection);
  if (q.prepare(QStringLiteral("SET SESSION wsrep_sync_wait = :level"))) {
    q.bindValue(QStringLiteral(":level"), *settings.syncWait);
    if (q.exec())
      return true;
  }
  connection.close();
  return false;
}

QString serverWaitOptions() {
  return QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=%1;MYSQL_OPT_WRITE_TIMEOUT=%1")
      .arg(kServerWaitSeconds);
}

void throwDbFailure(QSqlDatabase connection, const QSqlError& error, qint64 waitedMs) {
  if (!connectionLost(error)) {
    const int code = error.nativeErrorCode().toInt();
    if (conflict(code))
      throw DbConflict(describe(error), code);
    throw DbError(describe(error), code);
  }
  connection.close();
  // A server silent for the whole wait would most likely hold a new connection as long.
  if (waitedMs >= kServerWaitSeconds * 1000 - 500)
    throw ConnectionLost(QStringLiteral("O servidor do banco de dados não respondeu em %1 segundos; %2. Verifique a rede e"
                                        " o servidor e tente de novo.")
                             .arg(kServerWaitSeconds)
                             .arg(kNotRun));
  if (openSession(connection))
    throw ConnectionLost(QStringLiteral("A conexão com o banco de dados caiu e foi refeita; %1. Repita-a.").arg(kNotRun));
  if (const std::optional<QString> refusal = limitRefusal(connection.lastError()))
    throw ConnectionLost(QStringLiteral("A conexão com o banco de dados caiu; %1. %2").arg(kNotRun, *refusal));
  throw ConnectionLost(QStringLiteral("A conexão com o banco de dados caiu e não pôde ser refeita; %1."
                                      " Verifique a rede e o servidor e tente de novo.")
                           .arg(kNotRun));
}

QString connectionFailureMessage(const QSqlError& error, const QString& otherwise) {
  return limitRefusal(error).value_or(otherwise);
}

QSqlDatabase usableConnection(QSqlDatabase connection) {
  if (connection.isValid() && !connection.isOpen() && !openSession(connection)) {
    if (const std::optional<QString> refusal = limitRefusal(connection.lastError()))
      throw ConnectionLost(QStringLiteral("Sem conexão com o banco de dados; %1. %2").arg(kNotRun, *refusal));
    throw ConnectionLost(QStringLiteral("Sem conexão com o banco de dados; %1. Verifique a rede e o servidor e tente"
                                        " de novo.")
                             .arg(kNotRun));
  }
  return connection;
}

SqlQuery::SqlQuery(const QSqlDatabase& database, const QString& sql)
    : connection_(usableConnection(database)), query_(connection_) {
  QElapsedTimer waited;
  waited.start();
  if (!query_.prepare(sql))
    throwDbFailure(connection_, query_.lastError(), waited.elapsed());
}

SqlQuery& SqlQuery::bind(const QString& name, const QVariant& value) {
  // The driver binds a null QString as NULL; a text is always a text, and NULL is QVariant().
  const bool nullText = value.typeId() == QMetaType::QString && value.toString().isNull();
  query_.bindValue(name.startsWith(u':') ? name : u':' + name, nullText ? QVariant(QStringLiteral("")) : value);
  return *this;
}

SqlQuery& SqlQuery::exec() {
  QElapsedTimer waited;
  waited.start();
  if (!query_.exec())
    throwDbFailure(connection_, query_.lastError(), waited.elapsed());
  return *this;
}

void readNumbersAsDoubles(QSqlDatabase& connection) { connection.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble); }

std::vector<QSqlRecord> allRows(SqlQuery& query) {
  std::vector<QSqlRecord> rows;
  while (query.next())
    rows.push_back(query.result().record());
  return rows;
}
