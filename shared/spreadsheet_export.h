#pragma once

#include <QString>

class QSqlQuery;

// Writes the open query to `baseName` + ".csv": a header line of field names, then one
// line per record, ";" between values, CR LF line ends, Windows-1252. Binary and long-text
// fields are written empty. Replaces an existing file; a query that is not open writes
// nothing. Throws AppError when the file cannot be written.
void exportSpreadsheet(QSqlQuery& query, const QString& baseName);
