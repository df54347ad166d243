#pragma once

#include <QDialog>
#include <optional>

class AdditionalFieldsEditor;
class ApproverGrid;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class WaitPanel;
struct DocumentRecord;
struct NewDocumentPreset;

// The document manager: creates one document of the store and uploads its file.
class Tcad_pattipoobjeto : public QDialog {
  Q_OBJECT

public:
  explicit Tcad_pattipoobjeto(QWidget* parent = nullptr);

  // Opens the manager for a new document with the caller's parties and the configured
  // accounts; answers the new identifier when a save succeeded.
  std::optional<int> createDocument(const NewDocumentPreset& preset);

  QLabel* Image1;
  QLabel* status;
  QLabel* codigo;
  QCheckBox* flg;

  // Page "Principal"
  QLineEdit* descricao;
  QPushButton* Button1;
  QLabel* arquivo;
  QDateEdit* datdoc;
  QLineEdit* cliente;
  QPushButton* Button2;
  QLabel* dcliente;
  QLineEdit* Fornecedor;
  QPushButton* Button3;
  QLabel* dfornecedor;
  QLineEdit* planodeconta;
  QPushButton* Button6;
  QLabel* dplanodecontas;
  QLineEdit* centrodecusto;
  QPushButton* Button5;
  QLabel* dcentrodecusto;
  QLineEdit* obs;

  // Page "Campos adcionais"
  AdditionalFieldsEditor* campos;

  // Page "Solicitação de pagamento"
  QCheckBox* Autorizacao;
  QLineEdit* usu;
  QPushButton* Button7;
  QLabel* dusu;
  QCheckBox* Confirmar;
  QLineEdit* numerodoc;
  QDateEdit* datavencimento;
  QLineEdit* valordoc;
  QComboBox* tipopag;
  QLineEdit* beneficiario;
  QLineEdit* bbanco;
  QLineEdit* agencia;
  QLineEdit* conta;
  QLineEdit* justificativa;
  ApproverGrid* DBGrid1;
  ApproverGrid* DBGrid2;

  QPushButton* salvar;
  QPushButton* BitBtn1;
  WaitPanel* Panel2;

  double lim2 = 0;
  double lim3 = 0;

public Q_SLOTS:
  void FormShow();
  void salvarClick();
  void Button1Click();

protected:
  void showEvent(QShowEvent* event) override;

private:
  QWidget* buildMainPage();
  QWidget* buildPaymentPage();
  void connectFields();
  int documentId() const;

  // The save, in cad_pattipoobjeto_save.cpp.
  bool savingAllowed();
  DocumentRecord record() const;
  void create();
  void update();
  void finish(const QString& action, const QString& program);
};
