/*
 * Draws each cell itself from two callbacks, one telling whether the row is overdue and one giving
 * the text.
 */
#include "shared/ui/overdue_row_delegate.h"

#include <QPainter>

OverdueRowDelegate::OverdueRowDelegate(RowTest overdue, CellText text, QObject* parent)
    : QStyledItemDelegate(parent), overdue_(std::move(overdue)), text_(std::move(text)) {}

void OverdueRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const bool selected = option.state & QStyle::State_Selected;
  const QColor background = overdue_(index) ? (selected ? QColor(255, 0, 0) : QColor(255, 128, 128))
                                            : (selected ? QColor(102, 179, 255) : QColor(Qt::white));
  // The fill comes first because the base class's paint is not called: nothing else clears the
  // cell or marks the selection.
  painter->fillRect(option.rect, background);
  painter->setPen(Qt::black);
  painter->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, text_(index));
}
