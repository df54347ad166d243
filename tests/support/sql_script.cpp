/*
 * Splits an SQL file into statements line by line and runs them in file order on one connection,
 * gathering the server's warnings. The first failing statement stops the run, leaving the earlier
 * ones applied.
 */
#include "tests/support/sql_script.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <stdexcept>

QStringList sqlStatements(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    throw std::runtime_error("cannot read " + path.toStdString());
  QStringList statements;
  QString current;
  // As the mariadb client reads it: DELIMITER changes what ends a statement, so that
  // routines and triggers may hold statements of their own.
  QString delimiter = QStringLiteral(";");
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine());
    // Recognised only between statements; inside one, such a line is kept as statement text.
    if (current.trimmed().isEmpty() && line.trimmed().startsWith(QLatin1String("DELIMITER "))) {
      delimiter = line.trimmed().mid(10).trimmed();
      current.clear();
      continue;
    }
    current += line;
    // Under "DELIMITER //" a line ending in ";" inside a routine body does not end the statement.
    if (line.trimmed().endsWith(delimiter)) {
      statements << current.trimmed().chopped(delimiter.size());
      current.clear();
    }
  }
  return statements;
}

QStringList runSqlScript(const QSqlDatabase& database, const QString& path) {
  QStringList warnings;
  for (const QString& statement : sqlStatements(path)) {
    QSqlQuery q(database);
    if (!q.exec(statement))
      throw std::runtime_error(path.toStdString() + ": " + q.lastError().text().toStdString() +
                               "\nin: " + statement.left(200).toStdString());
    // Must follow on the same connection before the next statement, whose own warnings would
    // replace these. Column 2 is the message, after level and code.
    QSqlQuery w(database);
    w.exec(QStringLiteral("SHOW WARNINGS"));
    while (w.next())
      warnings << statement.simplified().left(60) + QStringLiteral(": ") + w.value(2).toString();
  }
  return warnings;
}
