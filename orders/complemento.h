#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// A prompt for one value; the caller sets `titulo` and uses `valor` only when `flg` is
// checked. The value is kept between uses, so the last one is offered again.
class Tcomplemento : public QDialog {
  Q_OBJECT

public:
  explicit Tcomplemento(QWidget* parent = nullptr);

  QLabel* titulo;
  QLineEdit* valor;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QCheckBox* flg;  // hidden: checked by "Ok"

public Q_SLOTS:
  void FormShow();
  void BitBtn1Click();
  void BitBtn2Click();

protected:
  void showEvent(QShowEvent* event) override;
};
