#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Entry of the credit limit authorised for a pre-registered client. The caller presets
// limitesoli, LImiteauto and justificativa, shows the dialog modally, and reads flg
// (checked = confirmed) and then the text of LImiteauto.
class TAutolimite : public QDialog {
  Q_OBJECT

public:
  explicit TAutolimite(QWidget* parent = nullptr);

  QLabel* Label1;
  QLabel* limitesoli;
  QLabel* Label2;
  QLineEdit* LImiteauto;
  QLabel* Label4;
  QLabel* justificativa;
  QPushButton* ok;
  QPushButton* cancela;
  QCheckBox* flg;

public Q_SLOTS:
  void okClick();
  void cancelaClick();
  void FormShow();

protected:
  void showEvent(QShowEvent* event) override;
};
