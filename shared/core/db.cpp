#include "shared/core/db.h"

#include "shared/core/errors.h"

#include <QSqlError>

namespace {

QString describe(const QSqlError& error) {
  const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
  return text.isEmpty() ? QStringLiteral("erro de banco de dados") : text;
}

}  // namespace

SqlQuery::SqlQuery(const QSqlDatabase& database, const QString& sql) : query_(database) {
  if (!query_.prepare(sql))
    throw DbError(describe(query_.lastError()));
}

SqlQuery& SqlQuery::bind(const QString& name, const QVariant& value) {
  // The driver binds a null QString as NULL; a text is always a text, and NULL is QVariant().
  const bool nullText = value.typeId() == QMetaType::QString && value.toString().isNull();
  query_.bindValue(name.startsWith(u':') ? name : u':' + name, nullText ? QVariant(QStringLiteral("")) : value);
  return *this;
}

SqlQuery& SqlQuery::exec() {
  if (!query_.exec())
    throw DbError(describe(query_.lastError()));
  return *this;
}

std::vector<QSqlRecord> allRows(SqlQuery& query) {
  std::vector<QSqlRecord> rows;
  while (query.next())
    rows.push_back(query.result().record());
  return rows;
}
