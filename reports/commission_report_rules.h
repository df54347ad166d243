#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// One item line of an authorised invoice as the commission report lists it.
struct CommissionLine {
  QString Codigorepresentante;
  QString Nomerepresentante;
  QString Codigocliente;
  QString nomecliente;
  QDate datanfe;
  QDate datapedido;
  int Serie = 0;
  int nota = 0;
  QString codigoproduto;
  QString nomeproduto;
  double qtd = 0;
  double valorunitario = 0;
  double desconto = 0;
  double comissao = 0;
  double duplicatas = 0;       // open receivables of the invoice
  double duplicataspagas = 0;  // paid receivables of the invoice

  bool invoiced = true;        // the invoice holds the item

  double total() const { return qtd * valorunitario - desconto; }
  double commission() const { return total() * comissao / 100; }
};

// The days a report from `from` to `to`, both left out, covers: "Período: 02/03/2024 a
// 30/03/2024", or "Período: nenhum dia" when they leave none between them.
QString commissionPeriodText(const QDate& from, const QDate& to);

// The items of `tipo`, in their order.
enum class CommissionDuplicates { AllPaid, Open, None };
const QStringList& commissionDuplicatesItems();

// Whether an invoice line with these open and paid receivable sums is listed.
bool keepsCommissionLine(CommissionDuplicates kind, double open, double paid);

struct CommissionTitle {
  QDate from, to;
  bool byOrderDate = false;
  QString kind;  // the text of `tipo`
  QString representative, representativeName;
};
// The report's `titulo`.
QString commissionReportTitle(const CommissionTitle& t);
