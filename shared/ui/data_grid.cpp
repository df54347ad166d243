/*
 * Shows a model's rows as read-only text and fits the column widths once per result. A model reset
 * arms fitPending_; the first rows, present at the reset or inserted later, run fitColumns, which
 * disarms it. Batches fetched afterwards therefore leave widths the user has dragged alone.
 */
#include "shared/ui/data_grid.h"

#include "shared/core/field_text.h"

#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QStyledItemDelegate>

namespace {

// Numbers and dates as the Brazilian lists write them, whatever the machine's locale;
// date-times as the database stores them, also those daylight saving skipped.
class FieldTextDelegate final : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QString displayText(const QVariant& value, const QLocale& locale) const override {
    // Other types, such as integers and text, keep the base class's rendering, which follows the
    // view's locale.
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QDate:
    case QMetaType::QDateTime: return fieldText(value);
    default: return QStyledItemDelegate::displayText(value, locale);
    }
  }
};

}  // namespace

DataGrid::DataGrid(QWidget* parent) : QTableView(parent) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  verticalHeader()->setDefaultSectionSize(verticalHeader()->minimumSectionSize() + 4);
  setItemDelegate(new FieldTextDelegate(this));
}

void DataGrid::setModel(QAbstractItemModel* model) {
  // The base class connects its own reset handling first, and Qt calls slots in connection order,
  // so the view knows the new columns before they are measured below.
  QTableView::setModel(model);
  if (!model)
    return;
  // A query model may deliver its first rows right after announcing the new result.
  connect(model, &QAbstractItemModel::modelReset, this, [this] {
    fitPending_ = true;
    if (this->model()->rowCount() > 0)
      fitColumns();
  });
  connect(model, &QAbstractItemModel::rowsInserted, this, [this] {
    if (fitPending_)
      fitColumns();
  });
}

void DataGrid::fitColumns() {
  fitPending_ = false;
  const QScreen* shown = screen();
  // A 1920 pixel wide screen caps a column at 960; without a screen the cap is 683, and it never
  // drops below 240.
  const int widest = qMax(240, (shown ? shown->availableGeometry().width() : 1366) / 2);
  for (int column = 0; column < model()->columnCount(); ++column) {
    if (isColumnHidden(column))
      continue;
    resizeColumnToContents(column);
    if (columnWidth(column) > widest)
      setColumnWidth(column, widest);
  }
}

void DataGrid::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier) {
    event->accept();
  } else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
    // Enter without a current row goes to the base class instead, yet keyPressed follows in either
    // case.
    event->accept();
    Q_EMIT rowChosen(currentIndex());
  } else {
    QTableView::keyPressEvent(event);
  }
  Q_EMIT keyPressed(event->key());
}
