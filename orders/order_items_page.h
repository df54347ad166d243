#pragma once

#include <QWidget>
#include <optional>

class DataGrid;
class Db;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSqlQueryModel;
class Tcadastro;

// The item grid's column titles, the same wherever an order's items are listed.
void applyItemTitles(QSqlQueryModel& grade);
struct ValuePrompt;

// The "Itens" tab of the order form: the order's items with their prices, discounts,
// commission and CFOP, and the three totals the payment checks and the closing use.
// Items are written as they are entered; the order must have been saved once.
class OrderItemsPage : public QWidget {
  Q_OBJECT

public:
  OrderItemsPage(Tcadastro& form, QWidget* parent);

  // Runs on every showing of the form: item types and the commission requirement.
  void prepareForShow();

  // As of the last reload (atualizarClick), which every change of the items runs.
  double authorisedTotal() const { return authorisedTotal_; }
  double requestedTotal() const { return requestedTotal_; }
  double salesTotal() const { return salesTotal_; }

  // Item entry
  QLineEdit* produto;
  QPushButton* Button4;
  QLabel* dproduto;
  QLineEdit* qtd;
  QLabel* valorunitario;
  QLabel* valortotal;
  QLineEdit* ps;
  QLineEdit* ds;
  QLabel* comissao;
  QLabel* ts;
  QComboBox* tipoitem;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  QPushButton* BitBtn4;
  QPushButton* BitBtn5;
  QPushButton* BitBtn8;
  QPushButton* BitBtn10;
  QPushButton* atualizar;

  // The order's items
  DataGrid* DBGrid1;
  QSqlQueryModel* grade;
  QLabel* TOTAL;
  QLabel* TOTALS;

public Q_SLOTS:
  void produtoChange();
  void qtdChange();
  void Button4Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn4Click();
  void BitBtn5Click();
  void BitBtn8Click();
  void BitBtn10Click();
  void DBGrid1DblClick();
  void atualizarClick();

private:
  void buildLayout();
  // The types of the order's items, read again from the database.
  QStringList reloadedItemTypes();
  QVariant selectedValue(const char* column) const;
  std::optional<qint64> selectedItemId() const;
  // Writes a change of the items; when it drops the order's instalments and there are
  // some, the user is asked first and both land together. False when the user keeps them.
  bool changeItems(bool dropsInstalments, const std::function<void(const Db&)>& change);
  void changeSelectedItem(const ValuePrompt& prompt);

  Tcadastro& form_;
  bool commissionRequired_ = false;
  double authorisedTotal_ = 0;
  double requestedTotal_ = 0;
  double salesTotal_ = 0;
};
