#pragma once

#include "shared/core/session.h"

#include <QDialog>

class DataGrid;
class QDateEdit;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QRadioButton;
class QSqlQueryModel;
struct DocumentSearch;

// Search of the document store; hands the chosen document's identifier back in
// `selecionado`, which callers read after the window closes. One instance serves every
// opening, so the filters, the result and the last choice survive between uses.
class TPesquisadocumento : public QDialog {
  Q_OBJECT

public:
  explicit TPesquisadocumento(QWidget* parent = nullptr);

  QLabel* Image1;  // header band, reloaded from principal.jpg on every show
  QLabel* titulo;
  QLineEdit* descricao;
  QDateEdit* di;
  QDateEdit* df;
  QLineEdit* cliente;
  QPushButton* Button2;
  QLabel* dcliente;
  QLineEdit* Fornecedor;
  QPushButton* Button3;
  QLabel* dfornecedor;
  QRadioButton* todos;
  QRadioButton* naovinculados;
  QRadioButton* Vinculados;
  QLineEdit* id;
  QPushButton* BitBtn3;
  DataGrid* DBGrid1;
  DataGrid* DBGrid5;
  QLabel* selecionado;  // hidden: the identifier handed back to the caller
  QPushButton* Button1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn1;

  QSqlQueryModel* selecao;
  QSqlQueryModel* atributos;
  SuiteLogin login;  // handed on to the suite's file-manager module

public Q_SLOTS:
  void FormShow();
  void BitBtn3Click();
  void DBGrid1CellClick(const QModelIndex& index);
  void clienteChange();
  void FornecedorChange();
  void Button2Click();
  void Button3Click();
  void Button1Click();
  void BitBtn2Click();
  void BitBtn1Click();

protected:
  void showEvent(QShowEvent* event) override;

private:
  void buildLayout();
  // The filters as they stand, for the search query.
  DocumentSearch search() const;
  // Makes the row the chosen document: its identifier and its attributes.
  void choose(int row);
};
