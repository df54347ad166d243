/*
 * Decides from an invoice's open and paid sums whether a commission line is listed, and words the
 * report's title and period.
 */
#include "reports/commission_report_rules.h"

const QStringList& commissionDuplicatesItems() {
  // The texts stand in the order of CommissionDuplicates: index 1 is Open.
  static const QStringList items = {QStringLiteral("Com Duplicatas Todas Pagas"), QStringLiteral("Com Duplicatas em aberto"),
                                    QStringLiteral("Sem Duplicatas")};
  return items;
}

// The sums fit one kind at a time: 50 open and 100 paid is Open, since AllPaid needs nothing open.
bool keepsCommissionLine(CommissionDuplicates kind, double open, double paid) {
  switch (kind) {
  case CommissionDuplicates::AllPaid: return open == 0 && paid != 0;
  case CommissionDuplicates::Open: return open != 0;
  case CommissionDuplicates::None: return open == 0 && paid == 0;
  }
  return false;
}

QString commissionReportTitle(const CommissionTitle& t) {
  const QString format = QStringLiteral("dd/MM/yyyy");
  return QStringLiteral("Data:") + t.from.toString(format) + QStringLiteral(" à ") + t.to.toString(format) +
         (t.byOrderDate ? QStringLiteral(" Data Pedido ") : QStringLiteral(" Data NFe ")) + t.kind + QStringLiteral(" Rep:") +
         t.representative + QStringLiteral(" - ") + t.representativeName;
}

QString commissionPeriodText(const QDate& from, const QDate& to) {
  // The ends are excluded, so 01/03 to 02/03 gives first 02/03 and last 01/03: no day.
  const QDate first = from.addDays(1), last = to.addDays(-1);
  if (first > last)
    return QStringLiteral("Período: nenhum dia");
  const QString format = QStringLiteral("dd/MM/yyyy");
  return QStringLiteral("Período: ") + first.toString(format) + QStringLiteral(" a ") + last.toString(format);
}
