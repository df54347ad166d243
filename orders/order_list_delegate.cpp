#include "orders/order_list_delegate.h"

#include "orders/order_list_rules.h"
#include "shared/field_text.h"

#include <QPainter>
#include <QSqlQueryModel>
#include <QSqlRecord>

namespace {

bool isMoneyTitle(const QString& title) {
  return title == QStringLiteral("valortotalemaberto") || title == QStringLiteral("valortotalbaixado") ||
         title == QStringLiteral("valorcomissao") || title == QStringLiteral("totproduto");
}

bool overdue(const QModelIndex& index) {
  const auto* model = qobject_cast<const QSqlQueryModel*>(index.model());
  const int column = model ? model->record().indexOf(QStringLiteral("cr")) : -1;
  return column >= 0 && index.sibling(index.row(), column).data().toString() == QStringLiteral("X");
}

}  // namespace

QString OrderListDelegate::cellText(const QModelIndex& index) {
  const QString title = index.model()->headerData(index.column(), Qt::Horizontal).toString();
  return isMoneyTitle(title) ? moneyCellText(index.data()) : fieldText(index.data());
}

void OrderListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const bool selected = option.state & QStyle::State_Selected;
  const QColor background = overdue(index) ? (selected ? QColor(255, 0, 0) : QColor(255, 128, 128))
                                           : (selected ? QColor(102, 179, 255) : QColor(Qt::white));
  painter->fillRect(option.rect, background);
  painter->setPen(Qt::black);
  painter->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, cellText(index));
}
