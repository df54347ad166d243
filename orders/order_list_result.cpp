#include "orders/order_list_result.h"

#include "orders/order_list_figures.h"
#include "orders/order_list_sql.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <algorithm>
#include <array>
#include <optional>
#include <numeric>
#include <vector>

namespace {

struct ListedRow {
  int header;    // position in the header rows
  int order;     // index of the order's figures
  int client;    // index of the client's columns
  bool overdue;  // the client's flag
  int invoice;   // index of the invoice's columns when read apart; -1: none
};

using InvoiceColumns = std::array<QVariant, 3>;  // nota, serie, dataemissao

// The same invoice as SQL's <=> tells it: each column null on both, or set and equal on both.
bool sameInvoice(const InvoiceColumns& a, const InvoiceColumns& b) {
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].isNull() != b[i].isNull() || (!a[i].isNull() && a[i] != b[i]))
      return false;
  return true;
}

// The header rows, by position, that repeat an earlier row of the same order and invoice:
// a repeated invoice row, listed once.
std::vector<bool> repeatedRows(const std::vector<qint64>& ids, const std::vector<InvoiceColumns>& invoices) {
  std::vector<int> byOrder(ids.size());
  std::iota(byOrder.begin(), byOrder.end(), 0);
  std::stable_sort(byOrder.begin(), byOrder.end(), [&ids](int a, int b) { return ids[a] < ids[b]; });
  std::vector<bool> repeated(ids.size());
  for (size_t start = 0; start < byOrder.size();) {
    size_t end = start + 1;
    while (end < byOrder.size() && ids[byOrder[end]] == ids[byOrder[start]])
      ++end;
    for (size_t later = start + 1; later < end; ++later)
      for (size_t earlier = start; earlier < later; ++earlier)
        if (sameInvoice(invoices[byOrder[earlier]], invoices[byOrder[later]])) {
          repeated[byOrder[later]] = true;
          break;
        }
    start = end;
  }
  return repeated;
}

// A client key as the server compares it: blanks at the end and the case do not count.
QString clientKey(const QString& cnpjcpf) {
  qsizetype end = cnpjcpf.size();
  while (end > 0 && cnpjcpf.at(end - 1) == u' ')
    --end;
  return cnpjcpf.first(end).toCaseFolded();
}

struct ClientColumns {
  QVariant rs, estado;
};

// A result over rows already read: header columns from the header query, figures from
// memory.
class MergedResult final : public QSqlResult {
public:
  MergedResult(QSqlQuery headers, std::vector<OrderFigures> figures, std::vector<ClientColumns> clients,
               std::vector<InvoiceColumns> invoices, std::vector<ListedRow> rows)
      : QSqlResult(headers.driver()), headers_(std::move(headers)), figures_(std::move(figures)),
        clients_(std::move(clients)), invoices_(std::move(invoices)), rows_(std::move(rows)) {
    const QSqlRecord header = headers_.record();
    for (const QString& column : orderListColumns()) {
      if (isOrderListFigure(column)) {
        const QVariant example = figureValue(column, {}, false);
        record_.append(QSqlField(column, example.metaType()));
        columns_.push_back({kFigure, column});
      } else if (isOrderListClientColumn(column)) {
        record_.append(QSqlField(column, QMetaType::fromType<QString>(), QStringLiteral("cliente")));
        columns_.push_back({column == QLatin1String("rs") ? kClientName : kClientState, column});
      } else if (header.indexOf(column) < 0) {  // an invoice's, read apart
        const int which = column == QLatin1String("nota") ? 0 : column == QLatin1String("serie") ? 1 : 2;
        record_.append(QSqlField(column, kInvoiceTypes[which], QStringLiteral("nfe")));
        columns_.push_back({kInvoice - which, column});
      } else {
        const int index = header.indexOf(column);
        record_.append(header.field(index));
        columns_.push_back({index, column});
      }
    }
    setSelect(true);
    setActive(true);
    setAt(QSql::BeforeFirstRow);
  }

protected:
  QVariant data(int column) override {
    if (at() < 0 || column < 0 || column >= static_cast<int>(columns_.size()))
      return {};
    const ListedRow& row = rows_[at()];
    const Column& c = columns_[column];
    if (c.header == kFigure)
      return figureValue(c.name, figures_[row.order], row.overdue);
    if (c.header == kClientName)
      return clients_[row.client].rs;
    if (c.header == kClientState)
      return clients_[row.client].estado;
    if (c.header <= kInvoice) {
      const int which = kInvoice - c.header;
      return row.invoice < 0 ? QVariant(kInvoiceTypes[which]) : invoices_[row.invoice][which];
    }
    if (headers_.at() != row.header)
      headers_.seek(row.header);
    return headers_.value(c.header);
  }
  bool isNull(int column) override { return data(column).isNull(); }
  bool reset(const QString&) override { return false; }
  bool fetch(int row) override {
    if (row < 0 || row >= size())
      return false;
    setAt(row);
    return true;
  }
  bool fetchFirst() override { return fetch(0); }
  bool fetchLast() override { return fetch(size() - 1); }
  int size() override { return static_cast<int>(rows_.size()); }
  int numRowsAffected() override { return -1; }
  QSqlRecord record() const override { return record_; }

private:
  static constexpr int kFigure = -1, kClientName = -2, kClientState = -3, kInvoice = -4;
  inline static const QMetaType kInvoiceTypes[3] = {QMetaType::fromType<int>(), QMetaType::fromType<int>(),
                                                    QMetaType::fromType<QDateTime>()};
  struct Column {
    int header;  // column of the header query, or one of the kinds above
    QString name;
  };
  QSqlQuery headers_;
  std::vector<OrderFigures> figures_;
  std::vector<ClientColumns> clients_;
  std::vector<InvoiceColumns> invoices_;
  std::vector<ListedRow> rows_;
  std::vector<Column> columns_;
  QSqlRecord record_;
};

// One row of a figure statement: the order's key, then its figures.
struct FigureRow {
  qint64 order;
  std::array<QVariant, 3> values;
};

std::vector<FigureRow> figureRows(SqlQuery q, int figures) {
  q.exec();
  std::vector<FigureRow> rows;
  for (QSqlQuery& r = q.result(); r.next();) {
    FigureRow row{r.value(0).toLongLong(), {}};
    for (int i = 0; i < figures; ++i)
      row.values[i] = r.value(i + 1);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::optional<double> optionalNumber(const QVariant& value) {
  return value.isNull() ? std::nullopt : std::optional<double>(value.toDouble());
}

constexpr qsizetype kClientsPerCheck = 500;
// The key range of a date is read ahead when its orders fill this share of it at least.
constexpr qint64 kSpeculativeSpread = 2;

// Parts of keys holding every order the filter lists, told before its header rows are
// read: the key range of its dates where their orders fill enough of it, or the orders paid
// in its range. None when they cannot be told cheaply.
std::vector<OrderKeys> readAheadParts(const Db& db, const OrderListFilter& f) {
  if (!keysKnownBeforeHeaders(f))
    return {};
  if (f.dateKind == ListDate::CommissionDate) {
    SqlQuery paid = ordersPaidInRange(db, f);
    paid.exec();
    std::vector<qint64> keys;
    for (QSqlQuery& r = paid.result(); r.next();)
      keys.push_back(r.value(0).toLongLong());
    return orderKeyParts(keys);
  }
  SqlQuery range = orderKeyRange(db, f);
  range.exec();
  const qint64 n = range.next() ? range.value(QStringLiteral("n")).toLongLong() : 0;
  const qint64 first = range.value(QStringLiteral("first")).toLongLong(),
               last = range.value(QStringLiteral("last")).toLongLong();
  if (n == 0 || last - first >= kSpeculativeSpread * n)
    return {};
  return rangeParts(first, last);
}

// The associates of a short list of clients, either side, as stored, by client key.
QHash<QString, QStringList> readAssociates(const Db& db, const QStringList& clients) {
  QHash<QString, QStringList> associates;
  SqlQuery q = associationsOf(db, clients);
  q.exec();
  for (QSqlQuery& r = q.result(); r.next();) {
    const QString first = r.value(0).toString(), second = r.value(1).toString();
    associates[clientKey(first)] << second;
    associates[clientKey(second)] << first;
  }
  return associates;
}

// The flagged among one short list of clients: by their own receivables, then by those of
// their associates.
QSet<QString> readOverdue(const Db& db, const QStringList& clients, const OrderListFilter& f) {
  QSet<QString> own;
  SqlQuery q = clientsOverdue(db, clients, f.overdueBefore, f.ignoredAccount);
  q.exec();
  for (QSqlQuery& r = q.result(); r.next();)
    own.insert(clientKey(r.value(0).toString()));

  const QHash<QString, QStringList> associates = readAssociates(db, clients);
  std::vector<ClientAssociation> pairs;
  QSet<QString> toCheck;
  for (const QString& client : clients)
    for (const QString& associate : associates.value(clientKey(client))) {
      pairs.emplace_back(clientKey(client), clientKey(associate));
      toCheck.insert(associate);
    }
  const QStringList checked = toCheck.values();
  QSet<QString> associatesOverdue;
  for (qsizetype start = 0; start < checked.size(); start += kClientsPerCheck) {
    SqlQuery a = registeredClientsOverdue(db, checked.mid(start, kClientsPerCheck), f.overdueBefore);
    a.exec();
    for (QSqlQuery& r = a.result(); r.next();)
      associatesOverdue.insert(clientKey(r.value(0).toString()));
  }
  return flaggedClients(own, pairs, associatesOverdue);
}

}  // namespace

// The header rows, then each group of figures per part of their keys, merged by key.
QSqlQuery orderListSummingRows(const Db& db, const OrderListFilter& f) {
  std::vector<std::vector<FigureRow>> items, receivables, links, invoiceRows;

  // The figures of a plain date range are read over keys told ahead of the header rows.
  // Each part is read once; its rows land in slots of its own.
  const bool invoicesApart = !headersJoinInvoices(f);
  auto readFigures = [&](const OrderKeys& part) {
    if (invoicesApart)
      invoiceRows.push_back(figureRows(listedInvoices(db, part), 3));
    items.push_back(figureRows(listedItemFigures(db, part), 2));
    receivables.push_back(figureRows(listedReceivableFigures(db, part, f.ignoredAccount), 3));
    links.push_back(figureRows(listedCommissionLinks(db, part), 1));
  };
  const std::vector<OrderKeys> readAhead = readAheadParts(db, f);
  for (const OrderKeys& part : readAhead)
    readFigures(part);

  SqlQuery headerQuery = orderListHeaders(db, f);
  headerQuery.exec();
  QSqlQuery headers = std::move(headerQuery.result());
  const QSqlRecord header = headers.record();
  const int idColumn = header.indexOf(QStringLiteral("id"));
  const int clientColumn = header.indexOf(QStringLiteral("cliente"));
  const std::array<int, 3> invoiceColumns = {header.indexOf(QStringLiteral("nota")),
                                             header.indexOf(QStringLiteral("serie")),
                                             header.indexOf(QStringLiteral("dataemissao"))};
  std::vector<qint64> ids;
  QStringList clients;
  std::vector<InvoiceColumns> joinedInvoices;
  while (headers.next()) {
    ids.push_back(headers.value(idColumn).toLongLong());
    clients << headers.value(clientColumn).toString();
    if (!invoicesApart)
      joinedInvoices.push_back({headers.value(invoiceColumns[0]), headers.value(invoiceColumns[1]),
                                headers.value(invoiceColumns[2])});
  }
  const std::vector<bool> repeated = invoicesApart ? std::vector<bool>(ids.size()) : repeatedRows(ids, joinedInvoices);
  joinedInvoices = {};
  std::vector<qint64> keys = ids;
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  auto orderIndex = [&keys](qint64 id) {
    return static_cast<int>(std::lower_bound(keys.begin(), keys.end(), id) - keys.begin());
  };

  // Orders saved, or paid, between the read ahead and the header rows are read now; the
  // rows are merged once all are read.
  for (const OrderKeys& part : orderKeyParts(keysOutside(keys, readAhead)))
    readFigures(part);
  QSet<QString> distinctClients(clients.begin(), clients.end());
  const QStringList listedClients = distinctClients.values();
  QSet<QString> flagged;
  std::vector<std::array<QVariant, 3>> clientRows;
  for (qsizetype start = 0; start < listedClients.size(); start += kClientsPerCheck) {
    const QStringList part = listedClients.mid(start, kClientsPerCheck);
    flagged.unite(readOverdue(db, part, f));
    SqlQuery q = clientNamesOf(db, part);
    q.exec();
    for (QSqlQuery& r = q.result(); r.next();)
      clientRows.push_back({r.value(0), r.value(1), r.value(2)});
  }

  std::vector<OrderFigures> figures(keys.size());
  // A range read also brings orders that are not listed.
  auto merge = [&](const auto& read, auto apply) {
    for (const auto& part : read)
      for (const FigureRow& row : part) {
        const int index = orderIndex(row.order);
        if (index < static_cast<int>(keys.size()) && keys[index] == row.order)
          apply(figures[index], row);
      }
  };
  merge(items, [](OrderFigures& o, const FigureRow& r) {
    o.total = optionalNumber(r.values[0]);
    o.comissao = optionalNumber(r.values[1]);
  });
  merge(receivables, [](OrderFigures& o, const FigureRow& r) {
    o.aberto = optionalNumber(r.values[0]);
    o.baixado = optionalNumber(r.values[1]);
    o.pagamento = r.values[2];
  });
  merge(links, [](OrderFigures& o, const FigureRow& r) { o.pagar = r.values[0].toLongLong(); });
  std::vector<InvoiceColumns> invoices;
  std::vector<std::vector<int>> invoicesOf(invoicesApart ? keys.size() : 0);
  for (const auto& part : invoiceRows)
    for (const FigureRow& row : part) {
      const int index = orderIndex(row.order);
      if (index >= static_cast<int>(keys.size()) || keys[index] != row.order)
        continue;
      std::vector<int>& of = invoicesOf[index];
      if (std::none_of(of.begin(), of.end(), [&](int known) { return sameInvoice(invoices[known], row.values); })) {
        of.push_back(static_cast<int>(invoices.size()));
        invoices.push_back(row.values);
      }
    }

  std::vector<ClientColumns> clientColumns;
  QHash<QString, int> clientIndex;
  for (const auto& [cnpjcpf, rs, estado] : clientRows) {
    clientIndex.insert(clientKey(cnpjcpf.toString()), static_cast<int>(clientColumns.size()));
    clientColumns.push_back({rs, estado});
  }

  std::vector<ListedRow> rows;
  rows.reserve(ids.size());
  for (size_t i = 0; i < ids.size(); ++i) {
    if (repeated[i])
      continue;
    const QString client = clientKey(clients.at(i));
    // Orders of a client that is not registered are never listed.
    const auto found = clientIndex.constFind(client);
    if (found == clientIndex.constEnd())
      continue;
    ListedRow row{static_cast<int>(i), orderIndex(ids[i]), *found, flagged.contains(client), -1};
    const OrderFigures& o = figures[row.order];
    if (!passesReceivableFilter(f.receivables, o) ||
        (f.dateKind == ListDate::CommissionDate && !paidInRange(o, f.from, f.to)))
      continue;
    if (!invoicesApart || invoicesOf[row.order].empty()) {
      rows.push_back(row);
      continue;
    }
    // One row per authorised invoice, as the join gave them.
    for (int invoice : invoicesOf[row.order]) {
      row.invoice = invoice;
      rows.push_back(row);
    }
  }
  if (isOrderListFigure(f.ordering)) {
    std::vector<std::pair<QVariant, ListedRow>> keyed;
    keyed.reserve(rows.size());
    for (const ListedRow& row : rows)
      keyed.emplace_back(figureValue(f.ordering, figures[row.order], row.overdue), row);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return figureLess(a.first, b.first); });
    for (size_t i = 0; i < rows.size(); ++i)
      rows[i] = keyed[i].second;
  }
  return QSqlQuery(new MergedResult(std::move(headers), std::move(figures), std::move(clientColumns), std::move(invoices),
                                     std::move(rows)));
}

QSqlQuery orderList(const Db& db, const OrderListFilter& f) {
  if (!figuresKept(db))
    return orderListSummingRows(db, f);
  SqlQuery list = orderListOfKeptFigures(db, f);
  list.exec();
  return std::move(list.result());
}
