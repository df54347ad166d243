#pragma once

#include <QWidget>

class Tcadastro;

// The "Itens" tab of the order form: the order's items with their prices, discounts,
// commission and CFOP, and the three totals the payment checks and the closing use.
class OrderItemsPage : public QWidget {
  Q_OBJECT

public:
  OrderItemsPage(Tcadastro& form, QWidget* parent);

  // Runs on every showing of the form: item types and the commission requirement.
  void prepareForShow();

  double authorisedTotal() const { return authorisedTotal_; }
  double requestedTotal() const { return requestedTotal_; }
  double salesTotal() const { return salesTotal_; }

public Q_SLOTS:
  void atualizarClick();

private:
  Tcadastro& form_;
  double authorisedTotal_ = 0;
  double requestedTotal_ = 0;
  double salesTotal_ = 0;
};
