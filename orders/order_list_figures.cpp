/*
 * Computes what the order list shows, filters and sorts by, purely from the values passed in. An
 * order's OrderFigures go through the receivable and payment date tests and become cell values in
 * figureValue, which figureLess can then order. The overdue flag is worked out apart, from sets of
 * clients.
 */
#include "orders/order_list_figures.h"

#include <QDateTime>

namespace {

// An absent figure becomes a null that still has the type double, so the column keeps one type.
QVariant number(const std::optional<double>& value) {
  return value ? QVariant(*value) : QVariant(QMetaType::fromType<double>());
}

}  // namespace

std::optional<double> commissionValue(const OrderFigures& f) {
  if (!f.total || !f.comissao || *f.total == 0)
    return std::nullopt;
  // With a commission of 50 on a total of 1000, 200 open and 300 paid, the result is 0.05 × 500 =
  // 25.
  return *f.comissao / *f.total * (f.aberto.value_or(0) + f.baixado.value_or(0));
}

bool passesReceivableFilter(ReceivableFilter filter, const OrderFigures& f) {
  const bool open = f.aberto.value_or(0) > 0;
  const bool paid = f.baixado.value_or(0) > 0;
  switch (filter) {
  case ReceivableFilter::OpenOrPaid: return open || paid;
  case ReceivableFilter::OpenBalance: return open;
  // An absent open figure counts as nothing owed, but something must have been paid: an order with
  // no receivables at all fails here.
  case ReceivableFilter::PaidInFull: return (!f.aberto || *f.aberto == 0) && paid;
  case ReceivableFilter::All: break;
  }
  return true;
}

// Compared by day: the range ends on the last second of its last day, and a payment's
// time may fall in an hour daylight saving skipped.
bool paidInRange(const OrderFigures& f, const QDate& from, const QDate& to) {
  if (f.pagamento.isNull())
    return false;
  const QDate day = f.pagamento.toDateTime().date();
  return day >= from && day <= to;
}

QVariant figureValue(const QString& column, const OrderFigures& f, bool overdue) {
  if (column == QLatin1String("cr"))
    return overdue ? QStringLiteral("X") : QString(QLatin1String(""));
  if (column == QLatin1String("valortotalemaberto"))
    return number(f.aberto);
  if (column == QLatin1String("valortotalbaixado"))
    return number(f.baixado);
  if (column == QLatin1String("comissaoapurada"))
    return f.pagamento.isNull() ? QVariant(QMetaType::fromType<QDateTime>()) : f.pagamento;
  if (column == QLatin1String("valorcomissao"))
    return number(commissionValue(f));
  if (column == QLatin1String("totproduto"))
    return number(f.total);
  if (column == QLatin1String("pagar"))
    return f.pagar ? QVariant(*f.pagar) : QVariant(QMetaType::fromType<qlonglong>());
  return {};
}

bool figureLess(const QVariant& a, const QVariant& b) {
  // Two nulls compare as false both ways, which makes them equal, as a sort's strict ordering
  // requires.
  if (a.isNull() || b.isNull())
    return a.isNull() && !b.isNull();
  // Only the left value's type picks the comparison, so both values must come from the same
  // column.
  switch (a.typeId()) {
  case QMetaType::Double: return a.toDouble() < b.toDouble();
  case QMetaType::LongLong: return a.toLongLong() < b.toLongLong();
  case QMetaType::QDateTime: return a.toDateTime() < b.toDateTime();
  default: return a.toString() < b.toString();
  }
}

QSet<QString> flaggedClients(const QSet<QString>& overdueOwn, const std::vector<ClientAssociation>& associations,
                             const QSet<QString>& overdueRegistered) {
  QSet<QString> flagged = overdueOwn;
  // The tests read overdueRegistered, not the growing result, so a flag does not travel along a
  // chain. With pairs A–B and B–C and only C in overdueRegistered, B is flagged; A is not, and C
  // is only if it is in overdueOwn.
  for (const auto& [first, second] : associations) {
    if (overdueRegistered.contains(second))
      flagged.insert(first);
    if (overdueRegistered.contains(first))
      flagged.insert(second);
  }
  return flagged;
}
