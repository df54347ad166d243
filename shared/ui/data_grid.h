#pragma once

#include <QTableView>

// The module's data grid: read-only, whole rows selected, column titles and resizable
// columns. Ctrl+Delete is swallowed so that no row is ever deleted from a grid.
class DataGrid : public QTableView {
  Q_OBJECT

public:
  explicit DataGrid(QWidget* parent = nullptr);

Q_SIGNALS:
  // After the grid has handled a key, so the current row is where the key took it.
  void keyPressed(int key);

protected:
  void keyPressEvent(QKeyEvent* event) override;
};
