#pragma once

#include <QDialog>

class DataGrid;
class QLabel;
class QPushButton;
class QSqlQueryModel;

// The open receivables of the selected order's client and its associated clients, with
// what is overdue and what is still to fall due.
class Tparcelas : public QDialog {
  Q_OBJECT

public:
  explicit Tparcelas(QWidget* parent = nullptr);

  DataGrid* DBGrid1;
  QLabel* vencido;
  QLabel* avencer;
  QLabel* geral;
  QPushButton* Button1;
  QPushButton* Button2;

  QSqlQueryModel* selecao;

public Q_SLOTS:
  void Button1Click();
  void Button2Click();

protected:
  void showEvent(QShowEvent* event) override;

private:
  bool overdue(const QModelIndex& index) const;
};
