#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the CNPJ/CPF of a new client pre-registration. The caller shows it modally and
// reads `flg` (checked = a CNPJ/CPF was accepted) and then the text of `login`, which
// stays for the next showing.
class TComplementocli : public QDialog {
  Q_OBJECT

public:
  explicit TComplementocli(QWidget* parent = nullptr);

  QLabel* Label1;
  QLabel* Label2;
  QLineEdit* login;
  QLabel* Label3;
  QPushButton* Button1;
  QPushButton* Button2;
  QCheckBox* flg;

public Q_SLOTS:
  void FormShow();
  void Button1Click();
  void Button2Click();

protected:
  void showEvent(QShowEvent* event) override;
};
