#pragma once

#include <QDialog>

class DataGrid;
class QComboBox;
class QLabel;
class QPushButton;
class QSqlQueryModel;

// The activity log of one or more orders, with its print.
class TLog : public QDialog {
  Q_OBJECT

public:
  explicit TLog(QWidget* parent = nullptr);

  QLabel* doc;  // the ids of the orders shown, separated by commas; set by the opener
  QComboBox* tipo;
  QPushButton* Atualizador;
  DataGrid* DBGrid1;
  QPushButton* Button1;
  QPushButton* Button2;

  QSqlQueryModel* selecao2;

public Q_SLOTS:
  void FormShow();
  void AtualizadorClick();
  void Button1Click();
  void Button2Click();

protected:
  void showEvent(QShowEvent* event) override;
};
