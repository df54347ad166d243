#pragma once

#include "documents/document_manager_sql.h"

#include <QTableView>

class QStandardItemModel;

// Approver candidates of one level; a click on a row selects or releases it.
class ApproverGrid : public QTableView {
  Q_OBJECT

public:
  explicit ApproverGrid(QWidget* parent = nullptr);

  void setCandidates(const std::vector<ApproverCandidate>& candidates);
  QStringList selectedLogins() const;
  bool isSelected(int row) const;

private:
  void toggle(const QModelIndex& index);

  QStandardItemModel* rows_;
};
