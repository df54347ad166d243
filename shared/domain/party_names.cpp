/*
 * Finds the display name for a typed key. The lookups share one helper, so each query must call
 * its parameter `:key` and its result column `name`.
 */
#include "shared/domain/party_names.h"

#include "shared/core/db.h"

namespace {

QString firstText(const Db& db, const QString& sql, const QString& key) {
  SqlQuery q = db.prepare(sql);
  // Blanks around the typed key are dropped before the comparison; if several rows match, the
  // first one read wins.
  q.bind(QStringLiteral("key"), key.trimmed()).exec();
  return q.next() ? q.value(QStringLiteral("name")).toString() : QString();
}

}  // namespace

QString registeredClientName(const Db& db, const QString& cnpjcpf) {
  return firstText(db, QStringLiteral("SELECT rs AS name FROM cliente WHERE cnpjcpf = :key"), cnpjcpf);
}

QString supplierName(const Db& db, const QString& cnpjcpf) {
  return firstText(db, QStringLiteral("SELECT rs AS name FROM fornecedor WHERE cnpjcpf = :key"), cnpjcpf);
}

QString userName(const Db& db, const QString& login) {
  return firstText(db, QStringLiteral("SELECT nome AS name FROM usuario WHERE login = :key"), login);
}
