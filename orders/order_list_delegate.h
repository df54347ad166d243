#pragma once

#include <QStyledItemDelegate>

// Paints the order list: rows of clients with overdue instalments in red, the money
// columns formatted, every other cell as its field's text.
class OrderListDelegate : public QStyledItemDelegate {
  Q_OBJECT

public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // The text a cell shows; the money columns are recognised by their title.
  static QString cellText(const QModelIndex& index);
};
