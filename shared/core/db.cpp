#include "shared/core/db.h"

#include "platform/mariadb_session.h"
#include "shared/core/errors.h"
#include "shared/core/session_settings.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlDriver>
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

// The client library's codes for a connection cut while it waited for the answer: the
// statement may have reached the server and run.
bool cutWhileRunning(const QSqlError& error) {
  return error.nativeErrorCode() == QLatin1String("2013") || error.nativeErrorCode() == QLatin1String("2055");
}

// Lost to another transaction: a deadlock, or on a cluster a failed certification; a lock
// wait that timed out.
bool conflict(int code) { return code == 1213 || code == 1205; }

const QString kNotRun = QStringLiteral("a última ação não foi executada");

// What the user is told of a lost connection, by whether the last statement may have
// written before it was cut.
struct LostMessages {
  QString reopened;
  QString unanswered;
  QString notReopened;
  QString refused;
};

const LostMessages& lostMessages(bool mayHaveWritten) {
  static const LostMessages notRun{
      QStringLiteral("A conexão com o banco de dados caiu e foi refeita; %1. Repita-a.").arg(kNotRun),
      QStringLiteral("O servidor do banco de dados não respondeu em %1 segundos; %2. Verifique a rede e o servidor e"
                     " tente de novo.")
          .arg(kServerWaitSeconds)
          .arg(kNotRun),
      QStringLiteral("A conexão com o banco de dados caiu e não pôde ser refeita; %1. Verifique a rede e o servidor e"
                     " tente de novo.")
          .arg(kNotRun),
      QStringLiteral("A conexão com o banco de dados caiu; %1. ").arg(kNotRun)};
  // A commit or a write of its own may have been done by the server before the answer was
  // lost: repeating it blindly could save twice.
  static const LostMessages unknown{
      QStringLiteral("A conexão com o banco de dados caiu durante uma gravação e foi refeita; não se sabe se a gravação"
                     " foi concluída. Atualize e confira antes de repeti-la."),
      QStringLiteral("O servidor do banco de dados não respondeu em %1 segundos durante uma gravação; não se sabe se a"
                     " gravação foi concluída. Verifique a rede e o servidor, atualize e confira antes de repeti-la.")
          .arg(kServerWaitSeconds),
      QStringLiteral("A conexão com o banco de dados caiu durante uma gravação e não pôde ser refeita; não se sabe se a"
                     " gravação foi concluída. Verifique a rede e o servidor, atualize e confira antes de repeti-la."),
      QStringLiteral("A conexão com o banco de dados caiu durante uma gravação; não se sabe se a gravação foi"
                     " concluída. Atualize e confira antes de repeti-la. ")};
  return mayHaveWritten ? unknown : notRun;
}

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

// The connections inside a transaction, by name; true once its session was lost, so that
// no later statement of it runs on the reopened connection, outside the transaction.
QMutex transactionsMutex;
QHash<QString, bool>& openTransactions() {
  static QHash<QString, bool> transactions;
  return transactions;
}

// None outside a transaction; else whether its session was lost.
std::optional<bool> transactionOn(const QSqlDatabase& connection) {
  const QMutexLocker lock(&transactionsMutex);
  const auto found = openTransactions().constFind(connection.connectionName());
  if (found == openTransactions().constEnd())
    return std::nullopt;
  return *found;
}

void markTransactionLost(const QSqlDatabase& connection) {
  const QMutexLocker lock(&transactionsMutex);
  if (openTransactions().contains(connection.connectionName()))
    openTransactions()[connection.connectionName()] = true;
}

bool endedByServer(const QSqlDatabase& connection) {
  const QVariant handle = connection.driver()->handle();
  if (qstrcmp(handle.typeName(), "MYSQL*") != 0 && qstrcmp(handle.typeName(), "st_mysql*") != 0)
    return false;
  return peerEndedSession(*static_cast<void* const*>(handle.constData()));
}

// A read changes nothing, whenever its connection was cut.
bool readOnly(const QString& sql) {
  static const QRegularExpression read(QStringLiteral("^\\s*(SELECT|SHOW)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
  return read.match(sql).hasMatch();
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

void throwDbFailure(QSqlDatabase connection, const QSqlError& error, qint64 waitedMs, Written written) {
  if (!connectionLost(error)) {
    const int code = error.nativeErrorCode().toInt();
    if (conflict(code))
      throw DbConflict(describe(error), code);
    throw DbError(describe(error), code);
  }
  markTransactionLost(connection);
  connection.close();
  // Only a statement cut while the server had it may have written; inside a transaction
  // anything but its commit was rolled back with the session.
  const bool timedOut = waitedMs >= kServerWaitSeconds * 1000 - 500;
  const LostMessages& messages =
      lostMessages(written == Written::Maybe && (timedOut || cutWhileRunning(error)));
  // A server silent for the whole wait would most likely hold a new connection as long.
  if (timedOut)
    throw ConnectionLost(messages.unanswered);
  if (openSession(connection))
    throw ConnectionLost(messages.reopened);
  if (const std::optional<QString> refusal = limitRefusal(connection.lastError()))
    throw ConnectionLost(messages.refused + *refusal);
  throw ConnectionLost(messages.notReopened);
}

QString connectionFailureMessage(const QSqlError& error, const QString& otherwise) {
  return limitRefusal(error).value_or(otherwise);
}

QSqlDatabase usableConnection(QSqlDatabase connection) {
  if (!connection.isValid())
    return connection;
  const std::optional<bool> transaction = transactionOn(connection);
  if (transaction.value_or(false))
    throw ConnectionLost(lostMessages(false).reopened);
  bool ended = false;
  if (connection.isOpen() && endedByServer(connection)) {
    // nothing was sent on it: the statement may go on a new session, unless that would
    // leave the transaction it belongs to
    ended = true;
    markTransactionLost(connection);
    connection.close();
    if (transaction) {
      if (openSession(connection))
        throw ConnectionLost(lostMessages(false).reopened);
      throw ConnectionLost(lostMessages(false).notReopened);
    }
  }
  if (!connection.isOpen() && !openSession(connection)) {
    const std::optional<QString> refusal = limitRefusal(connection.lastError());
    if (ended)
      throw ConnectionLost(refusal ? lostMessages(false).refused + *refusal : lostMessages(false).notReopened);
    if (refusal)
      throw ConnectionLost(QStringLiteral("Sem conexão com o banco de dados; %1. %2").arg(kNotRun, *refusal));
    throw ConnectionLost(QStringLiteral("Sem conexão com o banco de dados; %1. Verifique a rede e o servidor e tente"
                                        " de novo.")
                             .arg(kNotRun));
  }
  return connection;
}

void beginTransactionOn(QSqlDatabase connection) {
  QElapsedTimer waited;
  waited.start();
  if (!connection.transaction())
    throwDbFailure(connection, connection.lastError(), waited.elapsed());
  const QMutexLocker lock(&transactionsMutex);
  openTransactions().insert(connection.connectionName(), false);
}

void commitTransactionOn(QSqlDatabase connection) {
  QElapsedTimer waited;
  waited.start();
  if (!connection.commit())
    throwDbFailure(connection, connection.lastError(), waited.elapsed(), Written::Maybe);
  const QMutexLocker lock(&transactionsMutex);
  openTransactions().remove(connection.connectionName());
}

void rollBackUnlessCommitted(QSqlDatabase connection) {
  {
    const QMutexLocker lock(&transactionsMutex);
    if (!openTransactions().remove(connection.connectionName()))
      return;
  }
  if (connection.isOpen())
    connection.rollback();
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
  if (!query_.exec()) {
    const bool ownWrite = !transactionOn(connection_).has_value() && !readOnly(query_.lastQuery());
    throwDbFailure(connection_, query_.lastError(), waited.elapsed(), ownWrite ? Written::Maybe : Written::No);
  }
  return *this;
}

void readNumbersAsDoubles(QSqlDatabase& connection) { connection.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble); }

std::vector<QSqlRecord> allRows(SqlQuery& query) {
  std::vector<QSqlRecord> rows;
  while (query.next())
    rows.push_back(query.result().record());
  return rows;
}
