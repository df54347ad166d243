#include "orders/order_list_result.h"

#include "orders/order_list_figures.h"
#include "orders/order_list_sql.h"
#include "shared/core/parallel_reads.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <algorithm>
#include <array>
#include <vector>

namespace {

struct ListedRow {
  int header;    // position in the header rows
  int order;     // index of the order's figures
  int client;    // index of the client's columns
  bool overdue;  // the client's flag
};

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
               std::vector<ListedRow> rows)
      : QSqlResult(headers.driver()), headers_(std::move(headers)), figures_(std::move(figures)),
        clients_(std::move(clients)), rows_(std::move(rows)) {
    const QSqlRecord header = headers_.record();
    for (const QString& column : orderListColumns()) {
      if (isOrderListFigure(column)) {
        const QVariant example = figureValue(column, {}, false);
        record_.append(QSqlField(column, example.metaType()));
        columns_.push_back({kFigure, column});
      } else if (isOrderListClientColumn(column)) {
        record_.append(QSqlField(column, QMetaType::fromType<QString>(), QStringLiteral("cliente")));
        columns_.push_back({column == QLatin1String("rs") ? kClientName : kClientState, column});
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
  static constexpr int kFigure = -1, kClientName = -2, kClientState = -3;
  struct Column {
    int header;  // column of the header query, or one of the kinds above
    QString name;
  };
  QSqlQuery headers_;
  std::vector<OrderFigures> figures_;
  std::vector<ClientColumns> clients_;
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
// Besides the window's own connection; the server has the cores for a few more.
constexpr int kHelperConnections = 3;

QSet<QString> overdueFlags(const Db& db, const OrderListFilter& f) {
  OverdueClients overdue;
  SqlQuery receivables = overdueReceivableClients(db, f.overdueBefore, f.ignoredAccount);
  receivables.exec();
  for (QSqlQuery& r = receivables.result(); r.next();) {
    const QString client = clientKey(r.value(0).toString());
    overdue.any.insert(client);
    if (r.value(1).toInt() == 1)
      overdue.own.insert(client);
  }
  std::vector<ClientAssociation> associations;
  SqlQuery pairs = clientAssociations(db);
  pairs.exec();
  for (QSqlQuery& r = pairs.result(); r.next();)
    associations.emplace_back(clientKey(r.value(0).toString()), clientKey(r.value(1).toString()));

  QSet<QString> registered;
  const QStringList associates = associatesToCheck(overdue, associations);
  for (qsizetype start = 0; start < associates.size(); start += kClientsPerCheck) {
    SqlQuery q = registeredClients(db, associates.mid(start, kClientsPerCheck));
    q.exec();
    for (QSqlQuery& r = q.result(); r.next();)
      registered.insert(clientKey(r.value(0).toString()));
  }
  return flaggedClients(overdue, associations, registered);
}

}  // namespace

QSqlQuery orderList(const Db& db, const OrderListFilter& f) {
  // The figure statements read other tables than the header rows and each other, so they
  // run side by side on connections of their own while this one reads the header rows.
  ParallelReads reads(db, kHelperConnections);
  QSet<QString> flagged;
  reads.add([&](const Db& on) { flagged = overdueFlags(on, f); });

  SqlQuery headerQuery = orderListHeaders(db, f);
  headerQuery.exec();
  QSqlQuery headers = std::move(headerQuery.result());
  const QSqlRecord header = headers.record();
  const int idColumn = header.indexOf(QStringLiteral("id"));
  const int clientColumn = header.indexOf(QStringLiteral("cliente"));
  std::vector<qint64> ids;
  QStringList clients;
  while (headers.next()) {
    ids.push_back(headers.value(idColumn).toLongLong());
    clients << headers.value(clientColumn).toString();
  }
  std::vector<qint64> keys = ids;
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  auto orderIndex = [&keys](qint64 id) {
    return static_cast<int>(std::lower_bound(keys.begin(), keys.end(), id) - keys.begin());
  };

  // Each read fills its own rows; they are merged once all are done.
  QSet<QString> distinctClients(clients.begin(), clients.end());
  const QStringList listedClients = distinctClients.values();
  std::vector<std::vector<std::array<QVariant, 3>>> clientRows((listedClients.size() + kClientsPerCheck - 1) / kClientsPerCheck);
  for (size_t i = 0; i < clientRows.size(); ++i)
    reads.add([&, i](const Db& on) {
      SqlQuery q = clientNamesOf(on, listedClients.mid(static_cast<qsizetype>(i) * kClientsPerCheck, kClientsPerCheck));
      q.exec();
      for (QSqlQuery& r = q.result(); r.next();)
        clientRows[i].push_back({r.value(0), r.value(1), r.value(2)});
    });
  const std::vector<OrderKeys> parts = orderKeyParts(keys);
  std::vector<std::vector<FigureRow>> items(parts.size()), receivables(parts.size()), links(parts.size());
  for (size_t i = 0; i < parts.size(); ++i) {
    reads.add([&, i](const Db& on) { items[i] = figureRows(listedItemFigures(on, parts[i]), 2); });
    reads.add([&, i](const Db& on) {
      receivables[i] = figureRows(listedReceivableFigures(on, parts[i], f.ignoredAccount), 3);
    });
    reads.add([&, i](const Db& on) { links[i] = figureRows(listedCommissionLinks(on, parts[i]), 1); });
  }
  reads.finish();

  std::vector<OrderFigures> figures(keys.size());
  // A range read also brings orders that are not listed.
  auto merge = [&](const std::vector<std::vector<FigureRow>>& read, auto apply) {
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

  std::vector<ClientColumns> clientColumns;
  QHash<QString, int> clientIndex;
  for (const auto& part : clientRows)
    for (const auto& [cnpjcpf, rs, estado] : part) {
      clientIndex.insert(clientKey(cnpjcpf.toString()), static_cast<int>(clientColumns.size()));
      clientColumns.push_back({rs, estado});
    }

  std::vector<ListedRow> rows;
  rows.reserve(ids.size());
  for (size_t i = 0; i < ids.size(); ++i) {
    const QString client = clientKey(clients.at(i));
    // Orders of a client that is not registered are never listed.
    const auto found = clientIndex.constFind(client);
    if (found == clientIndex.constEnd())
      continue;
    const ListedRow row{static_cast<int>(i), orderIndex(ids[i]), *found, flagged.contains(client)};
    const OrderFigures& o = figures[row.order];
    if (passesReceivableFilter(f.receivables, o) &&
        (f.dateKind != ListDate::CommissionDate || paidInRange(o, f.from, f.to)))
      rows.push_back(row);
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
  return QSqlQuery(new MergedResult(std::move(headers), std::move(figures), std::move(clientColumns), std::move(rows)));
}
