/*
 * Passes display texts through the caller's function and sets the alignment; other roles go to
 * QSqlQueryModel unchanged.
 */
#include "shared/ui/formatted_query_model.h"

#include <QSqlRecord>

FormattedQueryModel::FormattedQueryModel(CellText text, QObject* parent)
    : QSqlQueryModel(parent), text_(std::move(text)) {}

QVariant FormattedQueryModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole && role != Qt::TextAlignmentRole)
    return QSqlQueryModel::data(index, role);
  // The base class has no value under the alignment role, so the raw field is read under EditRole.
  const QVariant value = QSqlQueryModel::data(index, Qt::EditRole);
  if (role == Qt::TextAlignmentRole)
    return value.typeId() == QMetaType::Double ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
  return text_(record().fieldName(index.column()), value);
}
