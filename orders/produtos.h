#pragma once

#include <QDialog>

class DataGrid;
class QComboBox;
class QLabel;
class QPushButton;
class QSqlQueryModel;

// The items of an order, shown without opening the order form.
class Tprodutos : public QDialog {
  Q_OBJECT

public:
  explicit Tprodutos(QWidget* parent = nullptr);

  // The list's "Produtos": the order's items, whatever its status.
  void showOrder(qint64 orderId);

  QLabel* codigo;
  QComboBox* uf;
  DataGrid* DBGrid1;
  QPushButton* BitBtn8;
  QPushButton* atualizar;
  QPushButton* BitBtn1;
  QSqlQueryModel* grade;

public Q_SLOTS:
  void atualizarClick();
  void BitBtn8Click();
  void BitBtn1Click();

protected:
  void showEvent(QShowEvent* event) override;

private:
  QVariant selectedValue(const char* column) const;
};
