#pragma once

#include <QDialog>

class DataGrid;
class QPushButton;
class QSqlQueryModel;

// The commission payables generated for one order.
class TApagar : public QDialog {
  Q_OBJECT

public:
  explicit TApagar(QWidget* parent = nullptr);

  // Lists the payables of the order and shows the window.
  void showFor(qint64 orderId);

  DataGrid* DBGrid1;
  QPushButton* Button1;
  QPushButton* Button2;
  QSqlQueryModel* selecao;

public Q_SLOTS:
  void Button1Click();

private:
  qint64 orderId_ = 0;
};
