#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QSqlQueryModel;
class QTableView;

// Quality certificates of a shipped order item: request and print.
class TLaudos : public QDialog {
  Q_OBJECT

public:
  explicit TLaudos(QWidget* parent = nullptr);

  QLabel* Image1;
  QLabel* codigo;   // the order item, set by the opener
  QLabel* produto;  // its description
  QTableView* DBGrid1;
  QPushButton* Button2;
  QPushButton* Atualizar;
  QPushButton* Button3;
  QPushButton* Button1;

  QSqlQueryModel* laudos;
  // The order list's status filter text; the module wires it to the main window.
  std::function<QString()> orderListStatus;

public Q_SLOTS:
  void FormShow();
  void AtualizarClick();
  void Button2Click();
  void Button3Click();

protected:
  void showEvent(QShowEvent* event) override;
};
