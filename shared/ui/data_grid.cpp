/*
 * Sets up a read-only table view and filters its key handling. Cell texts pass through a delegate
 * that takes over date-time values only, and each key press is announced by a signal once the view
 * has dealt with it.
 */
#include "shared/ui/data_grid.h"

#include "shared/core/field_text.h"

#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

namespace {

// Date-times as the database stores them, also those daylight saving skipped.
class WallClockDelegate final : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QString displayText(const QVariant& value, const QLocale& locale) const override {
    return value.metaType().id() == QMetaType::QDateTime ? fieldText(value) : QStyledItemDelegate::displayText(value, locale);
  }
};

}  // namespace

DataGrid::DataGrid(QWidget* parent) : QTableView(parent) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  verticalHeader()->setDefaultSectionSize(verticalHeader()->minimumSectionSize() + 4);
  setItemDelegate(new WallClockDelegate(this));
}

void DataGrid::keyPressEvent(QKeyEvent* event) {
  // The modifiers must equal Ctrl exactly, so Ctrl+Shift+Delete still reaches the base class.
  if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier) {
    event->accept();
  } else {
    QTableView::keyPressEvent(event);
  }
  // Sent for the swallowed Ctrl+Delete too, so listeners hear of a key the grid ignored.
  Q_EMIT keyPressed(event->key());
}
