#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class QSqlQuery;

// Writes the lines to `baseName` + ".csv": ";" between values, CR LF line ends,
// Windows-1252; a value holding ";", a quote or a line break is quoted. Replaces an
// existing file. Throws AppError when the file cannot be written.
void writeSpreadsheet(const QString& baseName, const std::vector<QStringList>& lines);

// Writes the open query with writeSpreadsheet: a header line of field names, then one line
// per record. Binary and long-text fields are written empty; a query that is not open
// writes nothing.
void exportSpreadsheet(QSqlQuery& query, const QString& baseName);
