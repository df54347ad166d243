/*
 * Looks up accounts, cost centres and bank accounts by code. Each lookup binds the code as a
 * parameter and reads at most one row, and the description lookups share one helper.
 */
#include "shared/domain/accounts_sql.h"

#include "shared/core/db.h"

namespace {

QString tableName(AccountTable table) {
  // Everything but ChartOfAccounts maps to centrodecusto, so a new enumerator would need its own
  // branch here.
  return table == AccountTable::ChartOfAccounts ? QStringLiteral("planodecontas") : QStringLiteral("centrodecusto");
}

// The statement must contain :codigo and select a column named descricao. A missing row and an
// empty description look the same to the caller.
QString description(const Db& db, const QString& sql, const QVariant& code) {
  SqlQuery q = db.prepare(sql);
  q.bind(QStringLiteral("codigo"), code).exec();
  return q.next() ? q.value(QStringLiteral("descricao")).toString() : QString();
}

}  // namespace

QString accountDescription(const Db& db, AccountTable table, const QString& code) {
  // A table name cannot be a bound parameter, so it is put into the text, from the fixed names in
  // tableName.
  return description(db, QStringLiteral("SELECT descricao FROM %1 WHERE codigo = :codigo LIMIT 1").arg(tableName(table)),
                     code);
}

QString postingAccountDescription(const Db& db, AccountTable table, const QString& code) {
  return description(
      db, QStringLiteral("SELECT descricao FROM %1 WHERE codigo = :codigo AND dc IN ('D', 'A') LIMIT 1").arg(tableName(table)),
      code);
}

bool accountBlocked(const Db& db, AccountTable table, const QString& code) {
  SqlQuery q = db.prepare(QStringLiteral("SELECT bcpr FROM %1 WHERE codigo = :codigo LIMIT 1").arg(tableName(table)));
  q.bind(QStringLiteral("codigo"), code).exec();
  // An unknown code also gives false, so this does not tell whether the account exists.
  return q.next() && q.value(QStringLiteral("bcpr")).toString() == QStringLiteral("X");
}

QString bankAccountDescription(const Db& db, int code) {
  return description(db, QStringLiteral("SELECT descricao FROM conta WHERE codigo = :codigo"), code);
}
