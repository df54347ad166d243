/*
 * Turns an invoice's form of emission and its figures into what a contingency DANFE adds: a
 * headline, note lines and the digits of a second barcode. The headline and the notes look the
 * form up by its code and come back empty when they do not list it. contingencyData does not check
 * the form itself, so callers ask hasContingencyData first.
 */
#include "reports/danfe_contingency.h"

#include "reports/nfe_document.h"
#include "reports/nfe_format.h"

#include <QDate>
#include <map>

namespace danfe {

namespace {

// A state missing from the table, an empty one included, gets 99, the same code as a recipient
// abroad.
QString stateCode(const QString& uf) {
  static const std::map<QString, QString> codes = {
      {QStringLiteral("RO"), QStringLiteral("11")}, {QStringLiteral("AC"), QStringLiteral("12")},
      {QStringLiteral("AM"), QStringLiteral("13")}, {QStringLiteral("RR"), QStringLiteral("14")},
      {QStringLiteral("PA"), QStringLiteral("15")}, {QStringLiteral("AP"), QStringLiteral("16")},
      {QStringLiteral("TO"), QStringLiteral("17")}, {QStringLiteral("MA"), QStringLiteral("21")},
      {QStringLiteral("PI"), QStringLiteral("22")}, {QStringLiteral("CE"), QStringLiteral("23")},
      {QStringLiteral("RN"), QStringLiteral("24")}, {QStringLiteral("PB"), QStringLiteral("25")},
      {QStringLiteral("PE"), QStringLiteral("26")}, {QStringLiteral("AL"), QStringLiteral("27")},
      {QStringLiteral("SE"), QStringLiteral("28")}, {QStringLiteral("BA"), QStringLiteral("29")},
      {QStringLiteral("MG"), QStringLiteral("31")}, {QStringLiteral("ES"), QStringLiteral("32")},
      {QStringLiteral("RJ"), QStringLiteral("33")}, {QStringLiteral("SP"), QStringLiteral("35")},
      {QStringLiteral("PR"), QStringLiteral("41")}, {QStringLiteral("SC"), QStringLiteral("42")},
      {QStringLiteral("RS"), QStringLiteral("43")}, {QStringLiteral("MS"), QStringLiteral("50")},
      {QStringLiteral("MT"), QStringLiteral("51")}, {QStringLiteral("GO"), QStringLiteral("52")},
      {QStringLiteral("DF"), QStringLiteral("53")}};
  const auto code = codes.find(uf);
  return code == codes.end() ? QStringLiteral("99") : code->second;
}

// A figure of the document (digits, a point, decimals) in cents.
QString cents(const QString& figure) {
  // "1234.5" splits into 1234 and 5; the decimals are padded to 500 and cut to 50, giving 123450.
  // Further decimals are cut, not rounded, and an empty figure gives 000.
  const qsizetype point = figure.indexOf(u'.');
  const QString whole = point < 0 ? figure : figure.left(point);
  const QString decimals = point < 0 ? QString() : figure.mid(point + 1);
  return (whole.isEmpty() ? QStringLiteral("0") : whole) + (decimals + QStringLiteral("00")).left(2);
}

bool positive(const QString& figure) { return figure.toDouble() > 0; }

}  // namespace

QString contingencyWording(const QString& emission) {
  if (hasContingencyData(emission))
    return QStringLiteral("DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS");
  if (emission == QStringLiteral("4"))
    return QStringLiteral("DANFE IMPRESSO EM CONTINGÊNCIA - EPEC REGULARMENTE RECEBIDO PELA RECEITA FEDERAL DO BRASIL");
  return {};
}

QStringList contingencyNotes(const NfeInvoice& nfe) {
  static const std::map<QString, QString> forms = {
      {QStringLiteral("2"), QStringLiteral("FS")},     {QStringLiteral("3"), QStringLiteral("SCAN")},
      {QStringLiteral("4"), QStringLiteral("EPEC")},   {QStringLiteral("5"), QStringLiteral("FS-DA")},
      {QStringLiteral("6"), QStringLiteral("SVC-AN")}, {QStringLiteral("7"), QStringLiteral("SVC-RS")}};
  // Forms 3, 6 and 7 get notes here although contingencyWording has no sentence for them.
  const auto form = forms.find(nfe.emission);
  if (form == forms.end())
    return {};
  QStringList notes{QStringLiteral("DANFE EM CONTINGÊNCIA - ") + form->second};
  if (!nfe.contingencyAt.isEmpty())
    notes << QStringLiteral("DATA E HORA DA ENTRADA EM CONTINGÊNCIA: ") + xmlDateTime(nfe.contingencyAt);
  if (!nfe.contingencyReason.isEmpty())
    notes << QStringLiteral("JUSTIFICATIVA DA ENTRADA EM CONTINGÊNCIA: ") + nfe.contingencyReason;
  return notes;
}

bool hasContingencyData(const QString& emission) {
  return emission == QStringLiteral("2") || emission == QStringLiteral("5");
}

QString contingencyData(const NfeInvoice& nfe) {
  const NfeParty& d = nfe.recipient;
  const bool abroad = d.uf == QStringLiteral("EX");
  const bool document = d.cnpjCpf.size() == 11 || d.cnpjCpf.size() == 14;
  // The parts are 2 + 1 + 14 + 14 + 1 + 1 + 2 = 35 characters wide, and a part of another width
  // would shift those after it.
  QString data = (abroad ? QStringLiteral("99") : stateCode(d.uf)) + nfe.emission;
  // An 11-digit CPF gains three leading zeros; abroad, or with a number of any other length, the
  // field is fourteen zeros.
  data += (abroad || !document ? QString() : d.cnpjCpf).rightJustified(14, u'0');
  data += cents(nfe.totals.invoice).rightJustified(14, u'0');
  data += positive(nfe.totals.icms) ? u'1' : u'2';
  data += positive(nfe.totals.st) ? u'1' : u'2';
  // Characters 8 and 9 are the day in a date written year-month-day with dashes.
  data += nfe.issued.mid(8, 2);
  // The check digit is computed over the digits gathered so far, so it has to come last.
  return data + QString::number(nfeCheckDigit(data));
}

}  // namespace danfe
