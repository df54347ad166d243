#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QSqlQueryModel;
class QTableView;
struct CertificateSubject;

// Quality certificates of a shipped order item: request and print.
class TLaudos : public QDialog {
  Q_OBJECT

public:
  explicit TLaudos(QWidget* parent = nullptr);

  QLabel* Image1;
  QLabel* codigo;   // the order item
  QLabel* produto;  // its description
  QTableView* DBGrid1;
  QPushButton* Button2;
  QPushButton* Atualizar;
  QPushButton* Button3;
  QPushButton* Button1;

  QSqlQueryModel* laudos;

  // The item the certificates are for, as the product list hands it over.
  void setSubject(const CertificateSubject& subject);

public Q_SLOTS:
  void FormShow();
  void AtualizarClick();
  void Button2Click();
  void Button3Click();

protected:
  void showEvent(QShowEvent* event) override;
};
