/*
 * Turns configured and drop-down texts into the list's filter values and formats its money cells;
 * an unknown choice falls back to a default instead of failing.
 */
#include "orders/order_list_rules.h"

#include "shared/core/numbers.h"

#include <QVariant>

// Two days are added to the configured number: "10" makes the offset 11 and the limit 12 days
// before today, empty gives 2 days, and unreadable text 366.
QDate staleOrderLimit(const QDate& today, const QString& days) {
  bool isNumber = true;
  const int p = days.isEmpty() ? 0 : days.toInt(&isNumber);
  const int offset = isNumber ? p + 1 : 365;
  return today.addDays(-(offset + 1));
}

ListDate listDateFromText(const QString& text) {
  if (text == QStringLiteral("Data programação embarque"))
    return ListDate::PlannedShipment;
  if (text == QStringLiteral("Data Apuração comissão"))
    return ListDate::CommissionDate;
  if (text == QStringLiteral("Emissão nota"))
    return ListDate::InvoiceIssue;
  return ListDate::OrderDate;
}

ReceivableFilter receivableFilterFromText(const QString& text) {
  if (text == QStringLiteral("Com receber aberto e baixado"))
    return ReceivableFilter::OpenOrPaid;
  if (text == QStringLiteral("Com Saldo a receber"))
    return ReceivableFilter::OpenBalance;
  if (text == QStringLiteral("Recebido integralmente"))
    return ReceivableFilter::PaidInFull;
  return ReceivableFilter::All;
}

QString statusFromText(const QString& text) {
  const QString first = text.left(1);
  // An empty text also ends as an empty status, which filters nothing.
  return first == QStringLiteral("0") ? QString() : first;
}

QString moneyCellText(const QVariant& value) {
  return QStringLiteral("%1").arg(formatMoney(value.toDouble()), 12);
}
