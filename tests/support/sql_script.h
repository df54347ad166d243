#pragma once

#include <QSqlDatabase>
#include <QStringList>

// The statements of an SQL file: each ends with ";" at the end of a line, or with what a
// DELIMITER line names instead.
QStringList sqlStatements(const QString& path);

// Runs every statement of the file; answers the server's warnings, each prefixed with the
// start of the statement that raised it. Throws std::runtime_error on a failed statement.
QStringList runSqlScript(const QSqlDatabase& database, const QString& path);
