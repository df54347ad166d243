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

// The invoice's columns.
bool isOrderListInvoiceColumn(const QString& column);
// Whether the header rows need the authorised invoices joined: when the filter or the
// ordering reads them. Else they are read by order key like the figures.
bool headersJoinInvoices(const OrderListFilter& filter);

// The header rows: one per order and authorised invoice row, a repeated invoice row as
// often as it is stored (one per order when the invoices are not joined), with every column
// but the figures and the client's (and the invoice's, when not joined), in the list's order
// when a header column gives it, else by id. By commission date, every order paid in the
// range: the rows whose latest payment lies in it are kept once the figures are known. The
// receivable filter is left to the figures too.
SqlQuery orderListHeaders(const Db& db, const OrderListFilter& filter);

// Whether the database keeps each order's figures: db/upgrade.sql ran to its end.
bool figuresKept(const Db& db);
// The whole list in one statement, where the figures are kept: every column of
// orderListColumns(), in the list's order, the receivable filter and the commission date
// applied; one row per order and authorised invoice, a repeated invoice row once.
SqlQuery orderListOfKeptFigures(const Db& db, const OrderListFilter& filter);

// A part of the listed orders' keys as a figure statement reads them: a range, read in one
// pass of the index, where the keys fill enough of it; else the keys themselves.
class OrderKeys {
public:
  static OrderKeys range(qint64 first, qint64 last);
  static OrderKeys list(std::vector<qint64> keys);
  bool asRange() const { return range_; }
  qint64 first() const { return keys_.front(); }
  // Whether `key` is one of the part's or lies in its range; a list holds its keys sorted.
  bool contains(qint64 key) const;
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

// The keys that none of the parts holds; both in key order, the parts apart.
std::vector<qint64> keysOutside(const std::vector<qint64>& sortedKeys, const std::vector<OrderKeys>& parts);

// pedido, nota, serie, dataemissao of the orders' authorised invoices, a repeated invoice
// row as often as it is stored.
SqlQuery listedInvoices(const Db& db, const OrderKeys& orders);
// Whether the filter is a range of one date alone, so that keys holding every listed
// order can be told before the header rows are read: as a range of an order date, or as
// the orders paid in the range.
bool keysKnownBeforeHeaders(const OrderListFilter& filter);
// pedido of every order paid in the filter's range, in key order: those the list by
// commission date may show.
SqlQuery ordersPaidInRange(const Db& db, const OrderListFilter& filter);
// n, first, last: how many orders that filter lists and their first and last keys, read from
// the date's index alone.
SqlQuery orderKeyRange(const Db& db, const OrderListFilter& filter);
// The range in parts as orderKeyParts would cut it.
std::vector<OrderKeys> rangeParts(qint64 first, qint64 last);

// codigocabecalho, total, comissao of the orders' items.
SqlQuery listedItemFigures(const Db& db, const OrderKeys& orders);
// pedido, aberto, baixado, pagamento of the orders' receivables off the ignored account.
SqlQuery listedReceivableFigures(const Db& db, const OrderKeys& orders, const QString& ignoredAccount);
// codigopedido, pagar: the orders' commission payables.
SqlQuery listedCommissionLinks(const Db& db, const OrderKeys& orders);
// The overdue flag depends on the client alone, so it is read once per listed client, in
// short lists of clients. cliente: those of `clients` with an open receivable due before
// `overdueBefore` off the ignored account.
SqlQuery clientsOverdue(const Db& db, const QStringList& clients, const QDateTime& overdueBefore,
                        const QString& ignoredAccount);
// associado1, associado2 of every association with one of `clients` on either side, both
// set; one with both sides in `clients` twice. Keep the list short.
SqlQuery associationsOf(const Db& db, const QStringList& clients);
// cliente: those of `clients` that are registered and have an open receivable due before
// `overdueBefore` on any account.
SqlQuery registeredClientsOverdue(const Db& db, const QStringList& clients, const QDateTime& overdueBefore);

// cnpjcpf, rs, estado of those of `clients` that are registered; keep the list short.
SqlQuery clientNamesOf(const Db& db, const QStringList& clients);

// Cancels every order in status A or D whose planned shipment is before `limit`.
void cancelStaleOrders(const Db& db, const QDate& limit);

// The typed client and every client associated with it, in either direction, that exists.
QStringList clientGroup(const Db& db, const QString& client);

// The client's name behind the filter edit; empty when there is no such row. With a
// representative, only among the clients linked to him.
QString clientName(const Db& db, const QString& cnpjcpf, const std::optional<QString>& representative);
