#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the chart-of-accounts code, cost centre and bank account of an advance-payment
// receivable. The caller fills the three codes, shows it modally and reads them back only
// when `flg` is checked; the dialog itself writes nothing.
class Tinfoduplicatas : public QDialog {
  Q_OBJECT

public:
  explicit Tinfoduplicatas(QWidget* parent = nullptr);

  QLineEdit* planodeconta;
  QPushButton* Button2;
  QLabel* dplanodecontas;
  QLineEdit* centrodecusto;
  QPushButton* Button3;
  QLabel* dcentrodecusto;
  QLineEdit* contabanco;
  QPushButton* Button4;
  QLabel* dconta;
  QComboBox* datacompensacao;  // days after the due date the receivable is compensated
  QCheckBox* flg;              // hidden: checked by "&Confirma"
  QPushButton* BitBtn2;
  QPushButton* BitBtn1;

public Q_SLOTS:
  void FormShow();
  void planodecontaChange();
  void planodecontaExit();
  void centrodecustoChange();
  void centrodecustoExit();
  void contabancoChange();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void BitBtn2Click();
  void BitBtn1Click();

protected:
  void showEvent(QShowEvent* event) override;
};
