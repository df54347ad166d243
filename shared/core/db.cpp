#include "shared/core/db.h"

#include "shared/core/errors.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>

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

void readNumbersAsDoubles(QSqlDatabase& connection) { connection.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble); }

std::vector<QSqlRecord> allRows(SqlQuery& query) {
  std::vector<QSqlRecord> rows;
  while (query.next())
    rows.push_back(query.result().record());
  return rows;
}
