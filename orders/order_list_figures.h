#pragma once

#include "orders/order_list_filter.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

// The figures of one listed order, merged from the figure statements; absent where the
// order has no such rows.
struct OrderFigures {
  std::optional<double> aberto = {};    // open receivables
  std::optional<double> baixado = {};   // paid receivables
  QVariant pagamento = {};              // the latest payment; null when none
  std::optional<double> total = {};     // items' net value
  std::optional<double> comissao = {};  // items' commission
  std::optional<qint64> pagar = {};     // commission payables
};

// (items' commission ÷ items' net total) × (open + paid, each 0 when absent); absent
// without items or with a zero total, as SQL's division gives NULL.
std::optional<double> commissionValue(const OrderFigures& f);

// Whether the order passes the list's receivable filter.
bool passesReceivableFilter(ReceivableFilter filter, const OrderFigures& f);

// Whether the latest payment lies in the range, both days included.
bool paidInRange(const OrderFigures& f, const QDate& from, const QDate& to);

// A figure column's value for the grid, typed as the list query gave it; `overdue` is the
// row's client flag. Invalid for a column that is not a figure.
QVariant figureValue(const QString& column, const OrderFigures& f, bool overdue);

// The ascending order of the list's ORDER BY for figure values: null first.
bool figureLess(const QVariant& a, const QVariant& b);

using ClientAssociation = std::pair<QString, QString>;
// The clients the overdue flag marks: those with an overdue receivable of their own off the
// ignored account, and those standing opposite, on either side of an association, a
// registered client with an overdue receivable on any account.
QSet<QString> flaggedClients(const QSet<QString>& overdueOwn, const std::vector<ClientAssociation>& associations,
                             const QSet<QString>& overdueRegistered);
