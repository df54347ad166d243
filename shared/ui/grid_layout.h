#pragma once

#include <QString>

class QTableView;

// A grid's column set (which fields, in which order, with which widths and titles) in a
// small text file, one column a line. Only grids over a QSqlQueryModel are saved.
void saveGridLayout(const QTableView& grid, const QString& path);
// Shows only the saved columns, in their order; a missing or unreadable file changes nothing.
void applyGridLayout(QTableView& grid, const QString& path);
