/*
 * Writes a grid's visible columns to a tab-separated text file and restores them from it. Saving
 * walks the header in visual order, so the order of the lines is the order of the columns.
 * Restoring matches the lines to the model by field name, so the query must be set before a layout
 * is applied.
 */
#include "shared/ui/grid_layout.h"

#include "shared/core/errors.h"

#include <QFile>
#include <QHeaderView>
#include <QSaveFile>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>

namespace {

struct SavedColumn {
  QString field;
  QString title;
  int width = 0;
};

QList<SavedColumn> readLayout(const QString& path) {
  QList<SavedColumn> columns;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return columns;
  while (!file.atEnd()) {
    // chopped(1) removes the newline, so the last line needs one as well: without it a width of
    // 120 would be read as 12. A width that is no number becomes 0, which applyGridLayout takes as
    // "leave the width alone".
    const QStringList parts = QString::fromUtf8(file.readLine()).chopped(1).split(u'\t');
    if (parts.size() == 3)
      columns.append({parts.at(0), parts.at(1), parts.at(2).toInt()});
  }
  return columns;
}

}  // namespace

void saveGridLayout(const QTableView& grid, const QString& path) {
  const auto* model = qobject_cast<const QSqlQueryModel*>(grid.model());
  if (!model)
    return;
  const QHeaderView* header = grid.horizontalHeader();
  const QSqlRecord record = model->record();
  // QSaveFile replaces the old file only on commit, so a failed write leaves the previous layout
  // in place.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
    throw AppError(QStringLiteral("Não foi possível gravar \"%1\": %2").arg(path, file.errorString()));
  for (int visual = 0; visual < header->count(); ++visual) {
    const int logical = header->logicalIndex(visual);
    if (header->isSectionHidden(logical))
      continue;
    const QString title = model->headerData(logical, Qt::Horizontal).toString();
    // A tab left in a title would make a fourth part, and readLayout would skip the line.
    file.write(QStringLiteral("%1\t%2\t%3\n")
                   .arg(record.fieldName(logical), QString(title).remove(u'\t'))
                   .arg(header->sectionSize(logical))
                   .toUtf8());
  }
  if (!file.commit())
    throw AppError(QStringLiteral("Não foi possível gravar \"%1\": %2").arg(path, file.errorString()));
}

void applyGridLayout(QTableView& grid, const QString& path) {
  auto* model = qobject_cast<QSqlQueryModel*>(grid.model());
  const QList<SavedColumn> saved = readLayout(path);
  // Returning on an empty list matters, because the loop below would otherwise hide every column.
  if (!model || saved.isEmpty())
    return;
  QHeaderView* header = grid.horizontalHeader();
  const QSqlRecord record = model->record();
  for (int logical = 0; logical < header->count(); ++logical)
    header->setSectionHidden(logical, true);
  int visual = 0;
  for (const SavedColumn& column : saved) {
    const int logical = record.indexOf(column.field);
    // A saved field that the query no longer has is skipped without using up a position.
    if (logical < 0)
      continue;
    header->setSectionHidden(logical, false);
    // With columns A, B, C and saved lines B, A, first B moves to position 0, then A to 1, and the
    // hidden C ends up last.
    header->moveSection(header->visualIndex(logical), visual++);
    if (column.width > 0)
      header->resizeSection(logical, column.width);
    model->setHeaderData(logical, Qt::Horizontal, column.title);
  }
}
