#pragma once

#include <QTableView>

// The module's data grid: read-only, whole rows selected, column titles and resizable
// columns, each as wide as its titles and values when rows arrive (up to half the screen).
// Ctrl+Delete is swallowed so that no row is ever deleted from a grid.
class DataGrid : public QTableView {
  Q_OBJECT

public:
  explicit DataGrid(QWidget* parent = nullptr);

  void setModel(QAbstractItemModel* model) override;
  void fitColumns();

Q_SIGNALS:
  // After the grid has handled a key, so the current row is where the key took it.
  void keyPressed(int key);
  // Enter on the current row: the user picks it.
  void rowChosen(const QModelIndex& row);

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  bool fitPending_ = false;  // rows of a new result still to come
};
