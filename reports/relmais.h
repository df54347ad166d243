/*
 * Declares the dialog that asks for the commission report's criteria and opens its preview; a
 * session restriction set through restrictTo outweighs the representative field.
 */
#pragma once

#include <QDialog>
#include <QString>
#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// Further reports: the commission report.
class Trelmais : public QDialog {
  Q_OBJECT

public:
  explicit Trelmais(QWidget* parent = nullptr);

  // A representative's session: the report is always his own.
  void restrictTo(const QString& representative);

  QTabWidget* abas;
  QDateEdit* di;
  QDateEdit* df;
  QComboBox* tipo;
  QRadioButton* NFe;
  QRadioButton* Pedido;
  QLineEdit* fornecedor;
  QPushButton* Button1;
  QLabel* dfornecedor;
  QPushButton* BitBtn1;

public Q_SLOTS:
  void fornecedorChange();
  void Button1Click();
  void BitBtn1Click();

private:
  // Empty until restrictTo is called; from then on it alone supplies the filter's representative,
  // whatever the name label shows.
  std::optional<QString> restrictedTo_;
};
