/*
 * Builds the order list's delegate from two callbacks: one marks a row by its cr cell, the other
 * chooses a cell's text by its column title.
 */
#include "orders/order_list_delegate.h"

#include "orders/order_list_rules.h"
#include "shared/core/field_text.h"
#include "shared/ui/overdue_row_delegate.h"

#include <QSqlQueryModel>
#include <QSqlRecord>

namespace {

bool isMoneyTitle(const QString& title) {
  return title == QStringLiteral("valortotalemaberto") || title == QStringLiteral("valortotalbaixado") ||
         title == QStringLiteral("valorcomissao") || title == QStringLiteral("totproduto");
}

// The index must belong directly to a QSqlQueryModel; behind a proxy model, or without a cr
// column, no row counts as overdue.
bool clientHasOverdue(const QModelIndex& index) {
  const auto* model = qobject_cast<const QSqlQueryModel*>(index.model());
  const int column = model ? model->record().indexOf(QStringLiteral("cr")) : -1;
  return column >= 0 && index.sibling(index.row(), column).data().toString() == QStringLiteral("X");
}

}  // namespace

QString orderListCellText(const QModelIndex& index) {
  // The title is the displayed header, so renaming a money column's header also drops its money
  // format.
  const QString title = index.model()->headerData(index.column(), Qt::Horizontal).toString();
  return isMoneyTitle(title) ? moneyCellText(index.data()) : fieldText(index.data());
}

QStyledItemDelegate* orderListDelegate(QObject* parent) {
  return new OverdueRowDelegate(clientHasOverdue, orderListCellText, parent);
}
