#pragma once

class QModelIndex;
class QObject;
class QString;
class QStyledItemDelegate;

// The order list's painting: rows of clients with overdue instalments in red, the money
// columns (recognised by their title) formatted, every other cell as its field's text.
QStyledItemDelegate* orderListDelegate(QObject* parent);
QString orderListCellText(const QModelIndex& index);
