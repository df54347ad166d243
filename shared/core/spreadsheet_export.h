#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class QSqlQuery;

// Writes the lines to `baseName` + ".csv": ";" between values, CR LF line ends,
// Windows-1252; a value holding ";", a quote or a line break is quoted, one starting with
// "=", "+", "-", "@", a tab or a carriage return (other than a negative number) is written
// as quoted text behind an apostrophe, never as a formula. Replaces an existing file; the
// file is owner-only. Throws AppError when the file cannot be written.
void writeSpreadsheet(const QString& baseName, const std::vector<QStringList>& lines);

// Writes the open query with writeSpreadsheet: a header line of field names, then one line
// per record. Binary and long-text fields are written empty; a query that is not open
// writes nothing.
void exportSpreadsheet(QSqlQuery& query, const QString& baseName);
