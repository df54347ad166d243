#pragma once

#include <QDialog>

class QCheckBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// Freight programming of an order: shipment date, carrier, load type and price.
class Tmais : public QDialog {
  Q_OBJECT

public:
  explicit Tmais(QWidget* parent = nullptr);

  // The list's "Mais" for the selected order: the permission checks, the window, and
  // the update with its log row. Answers whether the order changed.
  bool programFreight(qint64 orderId, const QString& status);

  QDateTimeEdit* dataprogemb;
  QLineEdit* Transportadora;
  QPushButton* Button3;
  QLabel* dtransportadora;
  QLineEdit* frete;
  QPushButton* Button5;
  QLabel* dfrete;
  QLineEdit* ps;
  QLabel* ciffob;
  QPushButton* Button1;
  QPushButton* Button2;
  QCheckBox* flg;

public Q_SLOTS:
  void TransportadoraChange();
  void freteChange();
  void Button3Click();
  void Button5Click();
};
