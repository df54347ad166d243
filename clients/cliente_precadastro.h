#pragma once

#include <QDialog>
#include <QSqlRecord>
#include <optional>

class DataGrid;
class FormattedQueryModel;
class QFrame;
class QLabel;
class QModelIndex;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The client pre-registrations and their approval stages: documentation, authorised
// limit and the creation of the client.
class Tcliente_precadastro : public QDialog {
  Q_OBJECT

public:
  explicit Tcliente_precadastro(QWidget* parent = nullptr);

  // Writes one row of the client log as the session user; `usuario` is not used.
  void loggeral(const QString& documento, const QString& tipo, const QString& usuario, const QString& descricao);

  // The row under the grid's cursor; none when the list is empty.
  std::optional<QSqlRecord> currentRow() const;

  QLabel* ribbonCaption;
  QTabWidget* ribbon;
  // Page "Basico".
  QRadioButton* Cadastrados;
  QRadioButton* Pre_Cadastro;
  QPushButton* atualizar;
  // Page "Ação".
  QPushButton* Novo;
  QPushButton* Editar;
  QPushButton* excluir;
  QFrame* spre;
  QFrame* sdoc;
  QFrame* slimite;
  QFrame* scad;
  QPushButton* BitBtn3;  // "Documentação"
  QPushButton* BitBtn2;  // "Limite autorizado"
  QPushButton* BitBtn1;  // "Cadastrar"
  DataGrid* DBGrid1;
  QPushButton* voltar;

  FormattedQueryModel* selecao;  // the list

public Q_SLOTS:
  void FormShow();
  void atualizarClick();
  void DBGrid1CellClick(const QModelIndex& index);
  void DBGrid1KeyPress();
  void NovoClick();
  void EditarClick();
  void excluirClick();
  void BitBtn3Click();
  void BitBtn2Click();
  void BitBtn1Click();
  void voltarClick();

protected:
  void showEvent(QShowEvent* event) override;

private:
  void buildRibbon();
  void paintStages(const std::optional<QSqlRecord>& row, bool keyPress);
  // Asks for the CNPJ/CPF of a new pre-registration until one is new or the user gives up.
  std::optional<QString> askNewClientKey();
};
