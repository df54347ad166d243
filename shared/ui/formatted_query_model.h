#pragma once

#include <QSqlQueryModel>
#include <functional>

// A query's rows as a grid shows them: each cell in its column's display format, numbers
// aligned right. record() keeps the raw values.
class FormattedQueryModel final : public QSqlQueryModel {
  Q_OBJECT

public:
  using CellText = std::function<QString(const QString& column, const QVariant& value)>;

  FormattedQueryModel(CellText text, QObject* parent);

  QVariant data(const QModelIndex& index, int role) const override;

private:
  CellText text_;
};
