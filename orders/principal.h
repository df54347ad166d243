#pragma once

#include "shared/core/db.h"
#include "shared/core/session.h"

#include <QDialog>

class DataGrid;
struct ListReportFilters;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSqlQueryModel;
class QTabWidget;
class QTimer;
struct OrderListFilter;

// The order list: the module's main window. It owns the module's one database connection
// and carries every action on orders in its ribbon.
class TPrincipal : public QDialog {
  Q_OBJECT

public:
  explicit TPrincipal(QWidget* parent = nullptr);
  ~TPrincipal() override;

  // The connection every window of the module runs its queries on.
  Db db() const;
  // A configuration value (mconfig) by code.
  QString parametro(int code) const;
  // The filters as they stand, for the list query.
  OrderListFilter listFilter() const;
  // A column of the order under the grid's cursor; invalid when the list is empty.
  QVariant currentOrderValue(const QString& column) const;
  QString currentOrderId() const;
  // False, having said "Selecione um pedido", when no order is selected.
  bool orderSelected() const;
  // The filters the list's reports take over.
  ListReportFilters reportFilters() const;
  // Writes one row of the order log as the session user; `usuario` is not used.
  void loggeral(const QString& documento, const QString& xtipo, const QString& usuario, const QString& descricao);

  QTabWidget* ribbon;
  QComboBox* tipodata;
  QDateEdit* di;
  QDateEdit* df;
  QComboBox* st;
  QCheckBox* comcertificacao;
  QLineEdit* fornecedor;
  QPushButton* Button1;
  QLabel* dfornecedor;
  QLineEdit* cliente;
  QPushButton* Button2;
  QLabel* dcliente;
  QPushButton* atualizar;
  QComboBox* tipoitem;
  QLineEdit* numped;
  QLineEdit* Nota;
  QComboBox* Ordem;
  QComboBox* statusreceber;
  // The ribbon's pages "Ação", "Imprimir" and "Ação mais", in their order.
  QPushButton* Novo;
  QPushButton* Editar;
  QPushButton* excluir;
  QPushButton* BitBtn7;
  QPushButton* BitBtn10;
  QPushButton* BitBtn11;  // "Pré-cadastro Cliente"
  QPushButton* BitBtn3;
  QPushButton* BitBtn2;
  QPushButton* BitBtn6;
  QPushButton* BitBtn23;
  QPushButton* Button6;
  QPushButton* Button5;
  QPushButton* BitBtn5;
  QPushButton* BitBtn12;
  QPushButton* BitBtn13;
  QPushButton* BitBtn17;
  QPushButton* BitBtn9;
  QPushButton* BitBtn15;
  QPushButton* BitBtn18;
  QPushButton* BitBtn25;
  QPushButton* BitBtn20;
  QPushButton* BitBtn21;
  QCheckBox* comissao;
  QPushButton* BitBtn1;  // the commission print, hidden with comissao
  QPushButton* BitBtn8;
  QPushButton* BitBtn14;
  QPushButton* BitBtn4;
  QPushButton* BitBtn16;
  QPushButton* BitBtn24;
  QPushButton* BitBtn19;
  QPushButton* BitBtn22;
  DataGrid* DBGrid1;
  QPushButton* voltar;
  QTimer* Timer1;  // closes the window shortly after a failed start

  QSqlQueryModel* grade;
  Session session;

public Q_SLOTS:
  void FormShow();
  void FormClose();
  void Timer1Timer();
  void atualizarClick();
  void fornecedorChange();
  void clienteChange();
  void Button1Click();
  void Button2Click();
  void Button5Click();
  void Button6Click();
  void BitBtn9Click();
  void BitBtn10Click();
  void BitBtn11Click();
  void BitBtn5Click();
  void BitBtn8Click();
  void BitBtn1Click();
  void BitBtn14Click();
  void BitBtn4Click();
  void BitBtn16Click();
  void BitBtn24Click();
  void BitBtn18Click();
  void BitBtn19Click();
  void BitBtn20Click();
  void BitBtn21Click();
  void BitBtn22Click();
  void BitBtn15Click();
  void NovoClick();
  void EditarClick();
  void DBGrid1DblClick();
  void excluirClick();
  void BitBtn7Click();
  void BitBtn3Click();
  void BitBtn2Click();
  void BitBtn6Click();
  void BitBtn23Click();
  void BitBtn12Click();
  void BitBtn13Click();
  void BitBtn17Click();
  void BitBtn25Click();
  void voltarClick();

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void buildRibbon();
  void buildLayout();
  bool openConnection();
  void closeSoon(const QString& message);
  void reselect(const QString& orderId, int column);
  void applyRepresentativeRestriction();
  void cancelStaleOrdersAtStart();
};
