#pragma once

#include "orders/order_list_filter.h"
#include "shared/core/db.h"

#include <optional>
#include <vector>

// The order list is read in parts: the header rows of the filter, then each group of
// figures in one statement over the listed orders' keys, merged by key (order_list_result.h).
// One statement joining everything reads the figure tables once per listed order.

// The result columns, in order; the only names the list can be ordered by.
const QStringList& orderListColumns();
// The columns the figure statements give rather than the header rows.
bool isOrderListFigure(const QString& column);
// The client's columns, read by client key rather than joined to every header row.
bool isOrderListClientColumn(const QString& column);

// The header rows: one per order and authorised invoice, with every column but the
// figures and the client's,
// in the list's order when a header column gives it, else by id. By commission date, every
// order paid in the range: the rows whose latest payment lies in it are kept once the
// figures are known. The receivable filter is left to the figures too.
SqlQuery orderListHeaders(const Db& db, const OrderListFilter& filter);

// A part of the listed orders' keys as a figure statement reads them: a range, read in one
// pass of the index, where the keys fill enough of it; else the keys themselves.
class OrderKeys {
public:
  static OrderKeys range(qint64 first, qint64 last);
  static OrderKeys list(std::vector<qint64> keys);
  bool asRange() const { return range_; }
  // `column` holds one of the keys (or lies in the range).
  QString condition(const QString& column) const;
  void bindTo(SqlQuery& q) const;

private:
  std::vector<qint64> keys_;  // a range: its first and last
  bool range_ = false;
};

// The sorted, distinct keys in parts: dense runs as ranges, the keys between them as lists
// short enough for one statement each.
std::vector<OrderKeys> orderKeyParts(const std::vector<qint64>& sortedKeys);

// codigocabecalho, total, comissao of the orders' items.
SqlQuery listedItemFigures(const Db& db, const OrderKeys& orders);
// pedido, aberto, baixado, pagamento of the orders' receivables off the ignored account.
SqlQuery listedReceivableFigures(const Db& db, const OrderKeys& orders, const QString& ignoredAccount);
// codigopedido, pagar: the orders' commission payables.
SqlQuery listedCommissionLinks(const Db& db, const OrderKeys& orders);
// The overdue flag depends on the client alone, so one pass over the overdue receivables
// answers it for every listed row. cliente, own: the client of each open receivable due
// before `overdueBefore`, own 1 when off the ignored account (a client may come twice).
SqlQuery overdueReceivableClients(const Db& db, const QDateTime& overdueBefore, const QString& ignoredAccount);
// associado1, associado2 of every client association.
SqlQuery clientAssociations(const Db& db);
// cnpjcpf: those of `clients` that are registered; keep the list short.
SqlQuery registeredClients(const Db& db, const QStringList& clients);

// cnpjcpf, rs, estado of those of `clients` that are registered; keep the list short.
SqlQuery clientNamesOf(const Db& db, const QStringList& clients);

// Cancels every order in status A or D whose planned shipment is before `limit`.
void cancelStaleOrders(const Db& db, const QDate& limit);

// The typed client and every client associated with it, in either direction, that exists.
QStringList clientGroup(const Db& db, const QString& client);

// The client's name behind the filter edit; empty when there is no such row. With a
// representative, only among the clients linked to him.
QString clientName(const Db& db, const QString& cnpjcpf, const std::optional<QString>& representative);
