#pragma once

#include <QDialog>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class AdditionalFieldsEditor;
class DataGrid;
class OrderItemsPage;
class QFormLayout;
class QSqlQueryModel;
class QCheckBox;
class QComboBox;
class QDateEdit;
class Db;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class WaitPanel;

// The order form, in which a sales order is created ("Novo") and edited ("Alterar").
// One instance serves every order: each opening refills the fields it names, the others
// keep what they held.
class Tcadastro : public QDialog {
  Q_OBJECT

public:
  explicit Tcadastro(QWidget* parent = nullptr);

  // Opening from the order list; each checks its permission (and the status) first and
  // answers whether the form was shown.
  bool openNew();
  bool openExisting(qint64 orderId, const QString& status);

  // The order's id as the form knows it ("0" until the first save) and the mode.
  qint64 orderId() const;
  bool isNew() const;
  // Writes a change of the saved order in one transaction, provided no other session
  // changed its status since this opening read or last wrote it; otherwise says so and
  // writes nothing. A change that moves the status names the one it leaves.
  void writeToOrder(const std::function<void(const Db&)>& change,
                    const std::optional<QString>& leavesStatus = std::nullopt);

  QLabel* Image1;
  QLabel* status;  // "Novo" or "Alterar"
  QTabWidget* PageControl1;

  // Header
  QLabel* codigo;
  QLineEdit* fornecedor;
  QPushButton* Button1;
  QLabel* dfornecedor;
  QLineEdit* cliente;
  QPushButton* Button2;
  QLabel* dcliente;
  QLabel* ie;
  QLabel* Data;
  QDateEdit* prevfat;
  QDateEdit* prevent;
  QLabel* st;  // the status this opening last read or wrote; its writes check the row against it
  QComboBox* tipofrete;
  QLineEdit* cep;
  QPushButton* Button5;
  QComboBox* uf;
  QLineEdit* cmun;
  QLineEdit* cidade;
  QLineEdit* bairro;
  QLineEdit* endereco;
  QLineEdit* telefone;
  QLineEdit* pais;
  QLineEdit* cpais;
  QLineEdit* email;
  QLineEdit* contato;
  QLineEdit* emilxml;
  QComboBox* infendentreganfe;
  QComboBox* localestoque;
  QCheckBox* semcomissao;
  QLineEdit* Transportadora;
  QPushButton* Button3;
  QLabel* dtransportadora;
  QLineEdit* descricao;

  // Payment block
  QComboBox* TIPOPAG;
  QComboBox* FORMA;
  QComboBox* formapag;
  QLineEdit* valorparcela;
  QComboBox* Despag;
  QLineEdit* descbol;
  QLineEdit* dias;
  QDateEdit* dtparcela;
  QPushButton* BitBtn6;
  DataGrid* DBGrid2;
  QPushButton* BitBtn7;
  QPushButton* BitBtn9;
  QLabel* tt;
  QSqlQueryModel* pagamento;

  // Items, on their own page
  OrderItemsPage* itens;

  // Documents
  std::array<QLineEdit*, 5> docs;
  AdditionalFieldsEditor* campos;  // tab "Campos Adicionais"
  QPushButton* Button7;             // "Atualizar": the field definitions and the order's values again
  std::array<QLabel*, 5> docNames;
  std::array<QPushButton*, 5> docPickButtons;
  std::array<QPushButton*, 5> docOpenButtons;
  std::array<QPushButton*, 5> docNewButtons;

  QPushButton* salvar;
  QPushButton* BitBtn1;
  WaitPanel* Panel3;
  QProgressBar* ProgressBar1;

  // The document numbers the order held when it was opened; the save releases the ones
  // that were removed.
  std::array<int, 5> keptDocuments{};

public Q_SLOTS:
  void FormShow();
  void fornecedorChange();
  void TransportadoraChange();
  void clienteChange();
  void tipofreteChange();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button5Click();
  // Payment block
  void BitBtn6Click();
  void BitBtn7Click();
  void BitBtn9Click();
  void DBGrid2DblClick();
  void FORMAChange();
  void formapagChange();
  // Save and closing
  void salvarClick();
  void saida();
  void BitBtn1Click();

  // Esc and the close box leave as "&Voltar" does, through the closing procedure.
  void reject() override;

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void buildHeader(QWidget* page);
  void buildPayment(QWidget* page);
  void buildMore(QWidget* page);
  void buildDocuments(QWidget* page);
  void buildAdditionalFields(QWidget* page);
  void fillFromOrder(qint64 orderId);
  void applyRepresentativeRestriction();
  std::vector<std::pair<QString, QVariant>> headerValues(const QString& savedStatus) const;
  void loadStockLocations();
  bool stockLocationChosen();
  // The closing procedure: whether the form may close, having said why not.
  bool closingAllowed();
  bool closingChecksPass();
  void leave();
  void saveExisting();
  void saveNew();
  void linkDocuments();
  void releaseRemovedDocuments();
  QString meansCode() const;

  QFormLayout* paymentEntry_ = nullptr;
  bool leaving_ = false;  // the closing procedure lets the window close
  bool stockLocationsLoaded_ = false;
};
