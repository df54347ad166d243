#pragma once

#include <QDialog>
#include <array>
#include <memory>
#include <optional>

class CompanyRegistry;
class Db;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSqlRecord;
class QTabWidget;
class WaitPanel;
struct PreRegistration;

// The client pre-registration form: identity, address, tax data, contact, the credit the
// representative suggests, the crediário terms and nine attached documents.
class Tcad_cliente_precadastro : public QDialog {
  Q_OBJECT

public:
  static constexpr std::size_t kSlots = 9;

  explicit Tcad_cliente_precadastro(QWidget* parent = nullptr);
  ~Tcad_cliente_precadastro() override;

  // Shows the form modally for a new pre-registration of the CNPJ/CPF, its fields
  // emptied; the crediário choices and `situacao` keep what they showed.
  void openNew(const QString& cnpjcpf);
  // Shows the form modally with the pre-registration row loaded, to save it again.
  void openForEdit(const QSqlRecord& row);

  QLabel* Image1;
  QLabel* status;  // "Novo" or "Alterar"
  QTabWidget* PageControl1;

  // "Principal"
  QLabel* cnpjcpf;
  QLineEdit* nome;
  QLineEdit* fantasia;
  QLineEdit* ie;
  QLineEdit* orgao;
  QComboBox* ufdoc;
  QLabel* situacao;
  QLineEdit* cep;
  QPushButton* Button1;  // ">": the address of the CEP
  QComboBox* uf;
  QLineEdit* cmun;
  QLineEdit* cidade;
  QLineEdit* bairro;
  QLineEdit* endereco;
  QLineEdit* telefone;
  QLineEdit* cpais;
  QLineEdit* pais;
  QLineEdit* im;
  QLineEdit* cnae;
  QLineEdit* crt;
  QLineEdit* contato;
  QLineEdit* email;
  QLineEdit* obs;
  QLineEdit* responsavellegal;
  QLineEdit* rg;
  QLineEdit* cpf;
  QLineEdit* justificativa;
  QLineEdit* limite;
  QLabel* tipopagLabel;
  QComboBox* tipopag;
  QGroupBox* crediario;
  QComboBox* tipocrediario;
  QComboBox* diavencimento;

  // "Consulta"
  QLabel* Image2;  // the captcha
  QLineEdit* EdtCaptcha;
  QPushButton* Button3;  // "Atualiza captcha"
  QPushButton* Button2;  // "Consulta CNPJ"

  // "Documentos"
  std::array<QLineEdit*, kSlots> docs;
  std::array<QLabel*, kSlots> docNames;
  std::array<QPushButton*, kSlots> docOpenButtons;
  std::array<QPushButton*, kSlots> docNewButtons;
  std::array<QPushButton*, kSlots> docPickButtons;
  WaitPanel* Panel3;
  // Shown while a look-up waits for its service, with "Cancelar".
  WaitPanel* consultando;

  QPushButton* salvar;
  QPushButton* BitBtn1;  // "&Voltar"

public Q_SLOTS:
  void FormShow();
  void salvarClick();
  void Button1Click();
  void Button3Click();
  void Button2Click();

protected:
  void showEvent(QShowEvent* event) override;

private:
  // The first check of the entries that fails, in the order the users know.
  std::optional<QString> entryRefusal() const;
  std::optional<QString> missingDocument(const Db& db) const;
  PreRegistration enteredValues(bool inserting) const;
  // The address of the CEP typed, the last one found winning, and the country Brazil.
  void fillAddressFromCep();

  void buildPrincipal(QWidget* page);
  void buildConsulta(QWidget* page);
  void buildDocumentos(QWidget* page);

  // The registry's session lasts from its captcha to the consultation.
  std::unique_ptr<CompanyRegistry> registry_;
  QString captchaFor_;  // the CNPJ/CPF whose captcha the page shows
};
