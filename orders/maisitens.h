#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;

// Choice of an order item's CFOP among the entries the caller fills in; the caller reads
// the choice only when `flg` is checked.
class Tmaisitens : public QDialog {
  Q_OBJECT

public:
  explicit Tmaisitens(QWidget* parent = nullptr);

  QComboBox* Cfop;
  QPushButton* Button1;
  QPushButton* Button2;
  QCheckBox* flg;  // hidden: checked by "Ok"

public Q_SLOTS:
  void FormShow();
  void Button1Click();
  void Button2Click();

protected:
  void showEvent(QShowEvent* event) override;
};
