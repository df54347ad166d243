#pragma once

#include <QDialog>
#include <array>

class DataGrid;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSqlQueryModel;
class QTableWidget;
class WaitPanel;
struct CommissionSelection;

// Generates the commission of a representative's selected orders as accounts payable.
class TgeraComissao : public QDialog {
  Q_OBJECT

public:
  explicit TgeraComissao(QWidget* parent = nullptr);

  // Opens the generation for the orders; answers whether it generated their commission.
  bool generateFor(const CommissionSelection& selection);

  // The selected order ids, comma-separated, and their representative.
  QString selecaoxx;
  QString representante;

  QDateEdit* dv;
  DataGrid* DBGrid1;
  QSqlQueryModel* pedidos;
  QLabel* tv;
  QLabel* cnota;

  // Instalments
  QLineEdit* partqtd;
  QLineEdit* partvalor;
  QLineEdit* dias;
  QPushButton* Button5;
  QPushButton* Button9;
  QTableWidget* gridparcela;
  QLabel* Label23;
  QDateEdit* DateTimePicker1;
  QLineEdit* Edit1;
  QPushButton* Button6;

  // Accounts and invoice
  QLineEdit* planodeconta;
  QPushButton* Button3;
  QLabel* dplanodecontas;
  QLineEdit* centrodecusto;
  QPushButton* Button4;
  QLabel* dcentrodecusto;
  QLineEdit* serie;
  QLineEdit* nota;
  QComboBox* tiponota;

  // Document slots 1 to 3
  std::array<QLineEdit*, 3> docs;
  std::array<QLabel*, 3> docNames;
  std::array<QPushButton*, 3> docPickButtons;
  std::array<QPushButton*, 3> docOpenButtons;
  std::array<QPushButton*, 3> docNewButtons;
  WaitPanel* Panel3;

  QPushButton* Button1;
  QPushButton* Button8;
  QPushButton* Button2;

private:
  void startClean();

public Q_SLOTS:
  void FormShow();
  void Button1Click();
  void Button5Click();
  void Button9Click();
  void gridparcelaDblClick(int row);
  void Button6Click();
  void Button3Click();
  void Button4Click();
  void Button8Click();

protected:
  void showEvent(QShowEvent* event) override;

private:
  QWidget* buildInstalments();
  QWidget* buildAccounts();
  QWidget* buildDocuments();
  void connectControls();
  QList<qint64> selectedOrders() const;
  QList<qint64> listedOrders() const;
  QStringList instalmentValues() const;

  // The document slots, in geracomissao_documents.cpp.
  void connectDocumentSlots();

  // The confirm, in geracomissao_confirm.cpp.
  bool confirmAllowed();
  void writeBatch(const QList<qint64>& orders);
  QString freshBatchKey() const;

  // The commission the query computed, kept beside what "Valor total" was changed to.
  double computedTotal_ = 0;
};
