#pragma once

#include <QStyledItemDelegate>
#include <functional>

// Paints the rows of a list of amounts due: overdue rows red, the others white, each in a
// stronger shade while selected; black text two pixels from the cell's left edge.
class OverdueRowDelegate : public QStyledItemDelegate {
  Q_OBJECT

public:
  using RowTest = std::function<bool(const QModelIndex&)>;
  using CellText = std::function<QString(const QModelIndex&)>;

  OverdueRowDelegate(RowTest overdue, CellText text, QObject* parent);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
  RowTest overdue_;
  CellText text_;
};
