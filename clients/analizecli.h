#pragma once

#include <QDate>
#include <QDialog>
#include <QString>

struct CreditFigures;
class QBarCategoryAxis;
class QBarSet;
class QChartView;
class QLabel;
class QPushButton;
class QSlider;
class QValueAxis;

// A client's credit analysis: the credit figures, payment behaviour and monthly purchases.
class Tanalizecli : public QDialog {
  Q_OBJECT

public:
  explicit Tanalizecli(QWidget* parent = nullptr);

  // Fills the figures of a client's order and shows the window modally; the window's own
  // figures (payment behaviour, purchases) are computed for that client on showing.
  void showFor(const QString& client, const QString& clientName, const CreditFigures& figures);

  QLabel* Image1;
  QLabel* titulo;
  QLabel* cliente;
  QLabel* clidntedesde;
  QLabel* limite;
  QLabel* tra;
  QLabel* tpa;
  QLabel* tpne;
  QLabel* cd;
  QLabel* pa;
  QLabel* sc;
  QLabel* tpp;
  QLabel* tppp;
  QLabel* ppa;
  QLabel* ppap;
  QLabel* mda;
  QLabel* tcp;
  QLabel* mcm;
  QSlider* TrackBar1;
  QLabel* qtd;
  QPushButton* atualizar;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QChartView* DBChart1;  // "Total de compras por mês": one bar of the series "Compras" per month

public Q_SLOTS:
  void atualizarClick();
  void BitBtn1Click();
  void TrackBar1Change();
  void FormShow();

protected:
  void showEvent(QShowEvent* event) override;

private:
  void showPaymentBehaviour(QDate since);
  void showPurchases(QDate since);

  QString client_;  // whose behaviour and purchases "Atualizar" reads
  QBarSet* compras_;
  QBarCategoryAxis* months_;
  QValueAxis* amounts_;
};
