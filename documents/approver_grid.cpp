/*
 * Shows approver candidates as a three-column table whose rows the user marks by clicking. The
 * mark lives in the model, as a bool under Qt::UserRole on the third column's item, with an X as
 * its visible text; Qt's own selection is switched off. setCandidates fills the rows, a click
 * flips the flag through toggle, and both the row delegate and selectedLogins read it back through
 * isSelected.
 */
#include "documents/approver_grid.h"

#include <QHeaderView>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

namespace {

// The values are the model's column numbers, so their order must match the header labels and the
// items appended in setCandidates.
enum Column { Login, Nome, Selecao };

// Selected rows stand out in green; the focused row in dark blue until it is selected.
class ApproverRowDelegate : public QStyledItemDelegate {
public:
  explicit ApproverRowDelegate(ApproverGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = grid_->isSelected(index.row());
    const bool focused = grid_->currentIndex().row() == index.row();
    QColor background = selected ? QColor(0, 255, 128) : QColor(Qt::white);
    QColor text = Qt::black;
    if (focused) {
      // The focused row still shows its mark: dark green when selected, dark blue when not.
      background = selected ? QColor(0, 128, 0) : QColor(0, 64, 128);
      text = selected ? QColor(Qt::black) : QColor(Qt::white);
    }
    painter->fillRect(option.rect, background);
    painter->setPen(text);
    painter->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data().toString());
  }

private:
  ApproverGrid* grid_;
};

}  // namespace

ApproverGrid::ApproverGrid(QWidget* parent) : QTableView(parent), rows_(new QStandardItemModel(0, 3, this)) {
  rows_->setHorizontalHeaderLabels({QStringLiteral("login"), QStringLiteral("Nome"), QStringLiteral("Selecao")});
  setModel(rows_);
  setItemDelegate(new ApproverRowDelegate(this));
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::NoSelection);
  verticalHeader()->hide();
  horizontalHeader()->setStretchLastSection(true);
  connect(this, &QTableView::clicked, this, &ApproverGrid::toggle);
}

void ApproverGrid::setCandidates(const std::vector<ApproverCandidate>& candidates) {
  rows_->removeRows(0, rows_->rowCount());
  for (const ApproverCandidate& c : candidates) {
    auto* selection = new QStandardItem(c.selected ? QStringLiteral("X") : QString());
    selection->setData(c.selected, Qt::UserRole);
    rows_->appendRow({new QStandardItem(c.login), new QStandardItem(c.nome), selection});
  }
  resizeColumnsToContents();  // an approver's whole name
}

// The row must exist in the model, because its item is dereferenced directly.
bool ApproverGrid::isSelected(int row) const { return rows_->item(row, Selecao)->data(Qt::UserRole).toBool(); }

QStringList ApproverGrid::selectedLogins() const {
  QStringList logins;
  for (int row = 0; row < rows_->rowCount(); ++row)
    if (isSelected(row))
      logins << rows_->item(row, Login)->text();
  return logins;
}

void ApproverGrid::toggle(const QModelIndex& index) {
  QStandardItem* selection = rows_->item(index.row(), Selecao);
  const bool selected = !selection->data(Qt::UserRole).toBool();
  selection->setData(selected, Qt::UserRole);
  selection->setText(selected ? QStringLiteral("X") : QString());
  // The model change only refreshes the clicked row's third cell, while the colour of the whole
  // row depends on the flag, so the viewport is repainted.
  viewport()->update();
}
