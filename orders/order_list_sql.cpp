#include "orders/order_list_sql.h"

#include "orders/order_form_sql.h"
#include "shared/core/dates.h"
#include "shared/domain/client_group_sql.h"
#include "shared/domain/order_figures_sql.h"

#include <algorithm>
#include <utility>

namespace {

// Orders paid in the range: necessary for their latest payment to be in it, and found
// from the payments, so that this view does not read the orders of every date. The list
// starts from them (STRAIGHT_JOIN): left to itself the server starts from the clients and
// reads every order.
const QString kOrdersPaidInRange = QStringLiteral(
    "SELECT DISTINCT pn.pedido FROM receber pr JOIN nfe pn ON pn.nota = pr.nota AND pn.serie = pr.serie"
    " AND pn.cliente = pr.cliente WHERE pr.status = 'B' AND pr.planodeconta <> :account"
    " AND pr.datapagamento >= :from AND pr.datapagamento <= :to");
// Built from the constant above while the program starts, so it must stay below it: constants of
// one file are initialised in the order they are written. Its text carries :account, :from and
// :to, which the statement using it has to bind.
const QString kPaidInRange =
    QStringLiteral("(%1) paid STRAIGHT_JOIN pedido_venda_cabecalho o ON o.id = paid.pedido").arg(kOrdersPaidInRange);

// A range read passes over the keys between the listed ones too; beyond this many of them
// per listed key, looking each key up costs less.
constexpr qint64 kRangeSpread = 4;
// Keys outside a range are looked up one by one, so many to a statement; a longer list
// of bound values the server would turn into a temporary table first.
constexpr size_t kLongestKeyList = 500;
// A range shorter than this is not worth its statement; a longer one than this is read in
// parts, which can run side by side.
constexpr size_t kShortestRange = 64;
// orderKeyParts applies this to the number of listed keys in a run, so one of its ranges may span
// nearly 4000 key values; rangeParts applies it to the width of the range itself.
constexpr size_t kLongestRange = 1000;

// The result is spliced into SQL and depends on the aliases there: n exists only in a statement
// that joins the invoices, so InvoiceIssue needs that join.
QString dateColumn(ListDate kind) {
  switch (kind) {
  case ListDate::PlannedShipment: return QStringLiteral("o.data_prog_embarque");
  case ListDate::InvoiceIssue: return QStringLiteral("n.dataemissao");
  case ListDate::CommissionDate:  // chosen from the figures
  case ListDate::OrderDate: break;
  }
  return QStringLiteral("o.data");
}

// Any name that is not an invoice's is taken as a column of the order table, so figures and client
// columns have to be filtered out before the call.
QString headerColumn(const QString& column) {
  static const QStringList ofInvoice = {QStringLiteral("nota"), QStringLiteral("serie"), QStringLiteral("dataemissao")};
  if (ofInvoice.contains(column))
    return QStringLiteral("n.") + column;
  return QStringLiteral("o.") + column;
}

}  // namespace

// The order here is the column order of the merged result's record. The list also decides which
// names the header statement accepts for sorting.
const QStringList& orderListColumns() {
  static const QStringList columns = {
      QStringLiteral("receberavista"), QStringLiteral("comcertificacao"), QStringLiteral("tipopag"),
      QStringLiteral("id"), QStringLiteral("data"), QStringLiteral("cliente"), QStringLiteral("rs"),
      QStringLiteral("representacao"), QStringLiteral("ciffob"), QStringLiteral("estado"),
      QStringLiteral("status"), QStringLiteral("obs"), QStringLiteral("Autorizafinaceiro"), QStringLiteral("cr"),
      QStringLiteral("fornecedor_frete"), QStringLiteral("data_prog_embarque"), QStringLiteral("tipotransporte"),
      QStringLiteral("valorfrete"), QStringLiteral("semcomissao"), QStringLiteral("localdeestoque"),
      QStringLiteral("autorizafinaceiroemb"), QStringLiteral("valortotalemaberto"),
      QStringLiteral("valortotalbaixado"), QStringLiteral("comissaoapurada"), QStringLiteral("valorcomissao"),
      QStringLiteral("totproduto"), QStringLiteral("nota"), QStringLiteral("serie"),
      QStringLiteral("dataemissao"), QStringLiteral("pagar")};
  return columns;
}

// These columns are missing from the header statement and get their values from the figure reads,
// so sorting by one has to wait until the rows are merged.
bool isOrderListFigure(const QString& column) {
  static const QStringList figures = {
      QStringLiteral("cr"), QStringLiteral("valortotalemaberto"), QStringLiteral("valortotalbaixado"),
      QStringLiteral("comissaoapurada"), QStringLiteral("valorcomissao"), QStringLiteral("totproduto"),
      QStringLiteral("pagar")};
  return figures.contains(column);
}

bool isOrderListClientColumn(const QString& column) {
  return column == QLatin1String("rs") || column == QLatin1String("estado");
}

bool isOrderListInvoiceColumn(const QString& column) {
  return column == QLatin1String("nota") || column == QLatin1String("serie") || column == QLatin1String("dataemissao");
}

// The join is needed when an invoice column filters or sorts the header rows; otherwise invoices
// are read apart, by order key. The number counts as given whenever the optional holds a value,
// even 0.
bool headersJoinInvoices(const OrderListFilter& f) {
  return f.invoiceNumber || f.dateKind == ListDate::InvoiceIssue || isOrderListInvoiceColumn(f.ordering);
}

namespace {

// The filter's conditions on the header rows, but for the receivables and the commission
// date, which the figures decide.
QStringList headerConditions(const OrderListFilter& f) {
  QStringList where;
  if (!f.status.isEmpty())
    where << QStringLiteral("o.status = :status");
  if (!f.representative.isEmpty())
    where << QStringLiteral("o.representacao = :representative");
  if (f.invoiceNumber)
    where << QStringLiteral("n.nota = :invoice");
  QStringList clientParams;
  for (qsizetype i = 0; i < f.clients.size(); ++i)
    clientParams << QStringLiteral(":client%1").arg(i);
  if (!clientParams.isEmpty())
    where << QStringLiteral("o.cliente IN (%1)").arg(clientParams.join(u','));
  if (f.orderNumber)
    where << QStringLiteral("o.id = :orderNumber");
  if (f.withCertificateOnly)
    where << QStringLiteral("o.comcertificacao = 'X'");
  if (!f.movementType.isEmpty())
    where << QStringLiteral("EXISTS (SELECT 1 FROM pedido_venda_itens mi WHERE mi.codigocabecalho = o.id"
                            " AND mi.tipocfop = :movementType)");
  // A plain range on the column, so that its index can serve it.
  if (f.dateKind != ListDate::CommissionDate)
    where << QStringLiteral("%1 >= :from AND %1 <= :to").arg(dateColumn(f.dateKind));
  return where;
}

QString whereClause(const QStringList& conditions) {
  return conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

void bindHeaderConditions(SqlQuery& q, const OrderListFilter& f) {
  q.bind(QStringLiteral("from"), rangeStart(f.from));
  q.bind(QStringLiteral("to"), rangeEnd(f.to));
  if (!f.status.isEmpty())
    q.bind(QStringLiteral("status"), f.status);
  if (!f.representative.isEmpty())
    q.bind(QStringLiteral("representative"), f.representative);
  if (f.invoiceNumber)
    q.bind(QStringLiteral("invoice"), *f.invoiceNumber);
  for (qsizetype i = 0; i < f.clients.size(); ++i)
    q.bind(QStringLiteral("client%1").arg(i), f.clients.at(i));
  if (f.orderNumber)
    q.bind(QStringLiteral("orderNumber"), *f.orderNumber);
  if (!f.movementType.isEmpty())
    q.bind(QStringLiteral("movementType"), f.movementType);
}

// The sixth, empty choice orders by id.
QString orderingColumn(const OrderListFilter& f) {
  return orderListColumns().contains(f.ordering) ? f.ordering : QStringLiteral("id");
}

}  // namespace

SqlQuery orderListHeaders(const Db& db, const OrderListFilter& f) {
  const bool invoices = headersJoinInvoices(f);
  QStringList columns;
  for (const QString& column : orderListColumns())
    if (!isOrderListFigure(column) && !isOrderListClientColumn(column) && (invoices || !isOrderListInvoiceColumn(column)))
      columns << headerColumn(column);
  // The figures order the rows once they are merged.
  QString ordering = isOrderListFigure(orderingColumn(f)) ? QStringLiteral("id") : orderingColumn(f);
  if (isOrderListClientColumn(ordering))
    ordering = QStringLiteral("(SELECT oc.%1 FROM cliente oc WHERE oc.cnpjcpf = o.cliente)").arg(ordering);
  const QString sql =
      QStringLiteral("SELECT %1 FROM %2 %3%4 ORDER BY %5")
          .arg(columns.join(u','),
               f.dateKind == ListDate::CommissionDate ? kPaidInRange : QStringLiteral("pedido_venda_cabecalho o"),
               invoices ? authorisedInvoiceRowsJoin() : QString(), whereClause(headerConditions(f)), ordering);
  SqlQuery q = db.prepare(sql);
  if (f.dateKind == ListDate::CommissionDate)
    q.bind(QStringLiteral("account"), f.ignoredAccount);
  bindHeaderConditions(q, f);
  return q;
}

bool figuresKept(const Db& db) {
  // The mark db/upgrade.sql sets last; unlike the triggers, a user who may only read the
  // tables sees it. Asked of the current database by name pattern, which the server answers
  // from those tables alone, as it does not for a bound schema name.
  SqlQuery q = db.prepare(QStringLiteral("SHOW TABLE STATUS LIKE 'pedido_venda_totais%'"));
  q.exec();
  const QStringList tables = {QStringLiteral("pedido_venda_totais"), QStringLiteral("pedido_venda_totais_receber"),
                              QStringLiteral("pedido_venda_totais_titulo"), QStringLiteral("pedido_venda_totais_nota"),
                              QStringLiteral("pedido_venda_totais_cliente")};
  qsizetype marked = 0;
  while (q.next())
    marked += tables.contains(q.value(QStringLiteral("Name")).toString()) &&
              q.value(QStringLiteral("Comment")).toString() == QLatin1String("kept by the triggers of db/upgrade.sql");
  return marked == tables.size();
}

namespace {

// A figure of the kept receivables over the accounts that count: kept beside the order's
// other figures when it has receivables on one account, summed per account when on several.
QString keptReceivables(const QString& ofAccounts, const QString& ofOneAccount) {
  return QStringLiteral("CASE WHEN t.contas > 1 THEN (SELECT %1 FROM pedido_venda_totais_receber kr"
                        " WHERE kr.pedido = o.id AND kr.planodeconta <> :account) WHEN t.planodeconta <> :account THEN %2 END")
      .arg(ofAccounts, ofOneAccount);
}

}  // namespace

SqlQuery orderListOfKeptFigures(const Db& db, const OrderListFilter& f) {
  // The one authorised invoice of most orders is kept beside their figures; the kept invoices
  // are joined for the orders with several, and for every order where the filter reads them.
  const bool invoicesKept = !f.invoiceNumber && f.dateKind != ListDate::InvoiceIssue;
  const QString keptAberto = keptReceivables(QStringLiteral("SUM(kr.aberto)"), QStringLiteral("t.aberto")),
                keptBaixado = keptReceivables(QStringLiteral("SUM(kr.baixado)"), QStringLiteral("t.baixado")),
                keptPagamento = keptReceivables(QStringLiteral("MAX(kr.pagamento)"), QStringLiteral("t.pagamento"));
  // Read as binary doubles, which the client takes without parsing text.
  const QString aberto = QStringLiteral("CAST(%1 AS DOUBLE)").arg(keptAberto),
                baixado = QStringLiteral("CAST(%1 AS DOUBLE)").arg(keptBaixado);
  QStringList columns;
  for (const QString& column : orderListColumns()) {
    if (column == QLatin1String("cr"))
      // The client's earliest due date off the ignored account, or any of its associates',
      // before the limit.
      columns << QStringLiteral("CASE WHEN CASE WHEN k.conta <> :account THEN k.vencimento WHEN k.conta = :account"
                                " THEN k.vencimento_outra END < :overdue OR k.vencimento_associados < :overdue"
                                " THEN 'X' ELSE '' END AS cr");
    else if (column == QLatin1String("valortotalemaberto"))
      columns << aberto + QStringLiteral(" AS valortotalemaberto");
    else if (column == QLatin1String("valortotalbaixado"))
      columns << baixado + QStringLiteral(" AS valortotalbaixado");
    else if (column == QLatin1String("comissaoapurada"))
      columns << keptPagamento + QStringLiteral(" AS comissaoapurada");
    else if (column == QLatin1String("valorcomissao"))
      // In doubles, as the list computes it from summed rows: decimal division costs more.
      columns << QStringLiteral("CAST(t.comissao AS DOUBLE) / CAST(t.totproduto AS DOUBLE) * (COALESCE(%1, 0) + COALESCE(%2, 0))"
                                " AS valorcomissao")
                     .arg(aberto, baixado);
    else if (column == QLatin1String("totproduto"))
      columns << QStringLiteral("CAST(t.totproduto AS DOUBLE) AS totproduto");
    else if (column == QLatin1String("pagar"))
      columns << QStringLiteral("NULLIF(t.pagar, 0) AS pagar");
    else if (isOrderListClientColumn(column))
      columns << QStringLiteral("k.") + column;
    else if (isOrderListInvoiceColumn(column) && invoicesKept)
      columns << QStringLiteral("IF(t.notas > 1, n.%1, t.%1) AS %1").arg(column);
    else
      columns << headerColumn(column);
  }
  QStringList where = headerConditions(f);
  switch (f.receivables) {
  case ReceivableFilter::OpenOrPaid: where << QStringLiteral("(%1 > 0 OR %2 > 0)").arg(keptAberto, keptBaixado); break;
  case ReceivableFilter::OpenBalance: where << QStringLiteral("%1 > 0").arg(keptAberto); break;
  case ReceivableFilter::PaidInFull: where << QStringLiteral("COALESCE(%1, 0) = 0 AND %2 > 0").arg(keptAberto, keptBaixado); break;
  case ReceivableFilter::All: break;
  }
  if (f.dateKind == ListDate::CommissionDate)
    where << QStringLiteral("%1 >= :from AND %1 <= :to").arg(keptPagamento);
  // By commission date the orders are found from the kept payments' index, and the list
  // starts from them: grouped, so in key order, in which their rows are then read.
  const QString orders =
      f.dateKind == ListDate::CommissionDate
          ? QStringLiteral("(SELECT kp.pedido FROM pedido_venda_totais_receber kp WHERE kp.pagamento >= :from"
                           " AND kp.pagamento <= :to AND kp.planodeconta <> :account GROUP BY kp.pedido) paid"
                           " STRAIGHT_JOIN pedido_venda_cabecalho o ON o.id = paid.pedido")
          : QStringLiteral("pedido_venda_cabecalho o");
  const QString ordering = isOrderListClientColumn(orderingColumn(f)) ? QStringLiteral("k.") + orderingColumn(f)
                           : isOrderListFigure(orderingColumn(f)) || (invoicesKept && isOrderListInvoiceColumn(orderingColumn(f)))
                               ? orderingColumn(f)
                               : headerColumn(orderingColumn(f));
  // An order's invoice rows in the order they were stored. Along the date's index, the one a
  // plain range of its dates is read by, they come so from the kept invoices' key, and the
  // server sorts nothing.
  const bool alongDateIndex = keysKnownBeforeHeaders(f) && f.dateKind != ListDate::CommissionDate &&
                              ordering == dateColumn(f.dateKind);
  // One row per order and authorised invoice. The client is looked up per order: left to
  // itself, for a long range the server reads every client and then their orders by the
  // client index. Orders of a client that is not registered are not listed.
  const QString sql =
      QStringLiteral("SELECT %1 FROM %2 STRAIGHT_JOIN pedido_venda_totais_cliente k ON k.cliente = o.cliente"
                     " LEFT JOIN pedido_venda_totais t ON t.pedido = o.id"
                     " LEFT JOIN pedido_venda_totais_nota n ON %3n.pedido = o.id%4 ORDER BY %5, o.id%6")
          .arg(columns.join(u','), orders, invoicesKept ? QStringLiteral("t.notas > 1 AND ") : QString(),
               whereClause(where), ordering, alongDateIndex ? QString() : QStringLiteral(", n.codigo"));
  SqlQuery q = db.prepare(sql);
  q.bind(QStringLiteral("account"), f.ignoredAccount);
  q.bind(QStringLiteral("overdue"), f.overdueBefore);
  bindHeaderConditions(q, f);
  return q;
}

// Both ends are included and kept as the front and back of keys_, so first must not be greater
// than last.
OrderKeys OrderKeys::range(qint64 first, qint64 last) {
  OrderKeys keys;
  keys.keys_ = {first, last};
  keys.range_ = true;
  return keys;
}

// The keys must be ascending, because contains() searches them by halves.
OrderKeys OrderKeys::list(std::vector<qint64> keys) {
  OrderKeys list;
  list.keys_ = std::move(keys);
  return list;
}

// Expects ascending keys without duplicates and returns parts that are ascending and do not
// overlap. Dense stretches become ranges, the rest lists of at most 500 keys. For 1, 1000, 1001
// and so on to 1063, key 1 goes to a list, since 999 is not below 4 * 2, and the other 64 become
// the range 1000 to 1063.
std::vector<OrderKeys> orderKeyParts(const std::vector<qint64>& keys) {
  std::vector<OrderKeys> parts;
  std::vector<qint64> loose;
  auto flush = [&] {
    if (!loose.empty())
      parts.push_back(OrderKeys::list(std::exchange(loose, {})));
  };
  size_t i = 0;
  while (i < keys.size()) {
    // The longest run from here that fills enough of its range.
    size_t last = i;
    // The run ends at the first key that spreads it too far. From 100, key 107 is accepted because
    // 7 < 4 * 2, but 112 after it is not because 12 is not below 4 * 3.
    for (size_t j = i + 1; j < keys.size() && j - i < kLongestRange &&
                           keys[j] - keys[i] < kRangeSpread * static_cast<qint64>(j - i + 1);
         ++j)
      last = j;
    if (last - i + 1 >= kShortestRange) {
      // The loose keys gathered so far are all smaller than this range, so they go out first to
      // keep the parts ascending.
      flush();
      parts.push_back(OrderKeys::range(keys[i], keys[last]));
      i = last + 1;
      continue;
    }
    // Only the first key of a run that is too short is given up; the next pass tries again from
    // its neighbour, where a long enough run may begin.
    loose.push_back(keys[i++]);
    if (loose.size() == kLongestKeyList)
      flush();
  }
  flush();
  return parts;
}

// Needs parts ordered by first key and not overlapping. Then the last part starting at or before
// the key is the one that could hold it, and a single contains() settles the matter. With no parts
// every key is returned; the order of the keys is kept, so the result can go straight to
// orderKeyParts.
std::vector<qint64> keysOutside(const std::vector<qint64>& keys, const std::vector<OrderKeys>& parts) {
  std::vector<qint64> rest;
  for (qint64 key : keys) {
    const auto after = std::upper_bound(parts.begin(), parts.end(), key,
                                        [](qint64 k, const OrderKeys& part) { return k < part.first(); });
    if (after == parts.begin() || !std::prev(after)->contains(key))
      rest.push_back(key);
  }
  return rest;
}

// Cuts by key value, whether or not an order has that key: 5 to 2300 gives 5 to 1004, 1005 to 2004
// and 2005 to 2300. A first above last gives no parts.
std::vector<OrderKeys> rangeParts(qint64 first, qint64 last) {
  std::vector<OrderKeys> parts;
  for (qint64 start = first; start <= last; start += static_cast<qint64>(kLongestRange))
    parts.push_back(OrderKeys::range(start, std::min(last, start + static_cast<qint64>(kLongestRange) - 1)));
  return parts;
}

// Any of these filters could leave few orders in the date range, and reading ahead would fetch
// figures for many that are not listed. The receivables filter and the ordering are not tested, as
// neither changes which orders need their figures read.
bool keysKnownBeforeHeaders(const OrderListFilter& f) {
  return f.dateKind != ListDate::InvoiceIssue && f.status.isEmpty() && !f.withCertificateOnly &&
         f.representative.isEmpty() && f.clients.isEmpty() && !f.orderNumber && !f.invoiceNumber &&
         f.movementType.isEmpty();
}

// Returns one row even when no order matches, with n at 0 and both keys null, so n has to be
// checked before the keys are used. The statement has no invoice table, so it cannot serve
// InvoiceIssue.
SqlQuery orderKeyRange(const Db& db, const OrderListFilter& f) {
  SqlQuery q = db.prepare(QStringLiteral("SELECT COUNT(*) AS n, MIN(o.id) AS first, MAX(o.id) AS last"
                                         " FROM pedido_venda_cabecalho o WHERE %1 >= :from AND %1 <= :to")
                              .arg(dateColumn(f.dateKind)));
  q.bind(QStringLiteral("from"), rangeStart(f.from));
  q.bind(QStringLiteral("to"), rangeEnd(f.to));
  return q;
}

// The ordering and the DISTINCT in the shared text give the ascending, unique keys that
// orderKeyParts requires.
SqlQuery ordersPaidInRange(const Db& db, const OrderListFilter& f) {
  SqlQuery q = db.prepare(kOrdersPaidInRange + QStringLiteral(" ORDER BY pn.pedido"));
  q.bind(QStringLiteral("account"), f.ignoredAccount);
  q.bind(QStringLiteral("from"), rangeStart(f.from));
  q.bind(QStringLiteral("to"), rangeEnd(f.to));
  return q;
}

bool OrderKeys::contains(qint64 key) const {
  if (range_)
    return key >= keys_.front() && key <= keys_.back();
  return std::binary_search(keys_.begin(), keys_.end(), key);
}

// Must be paired with bindTo() on the same object, which binds exactly these names. An empty list
// would give IN (), which is not valid SQL; orderKeyParts never makes one.
QString OrderKeys::condition(const QString& column) const {
  if (range_)
    return QStringLiteral("%1 BETWEEN :firstOrder AND :lastOrder").arg(column);
  QStringList names;
  for (size_t i = 0; i < keys_.size(); ++i)
    names << QStringLiteral(":order%1").arg(i);
  return QStringLiteral("%1 IN (%2)").arg(column, names.join(u','));
}

void OrderKeys::bindTo(SqlQuery& q) const {
  if (range_) {
    q.bind(QStringLiteral("firstOrder"), keys_.front());
    q.bind(QStringLiteral("lastOrder"), keys_.back());
    return;
  }
  for (size_t i = 0; i < keys_.size(); ++i)
    q.bind(QStringLiteral("order%1").arg(i), keys_[i]);
}

// An order can return several rows here. The caller takes the first column as the order's key and
// the next three as nota, serie and dataemissao, by position.
SqlQuery listedInvoices(const Db& db, const OrderKeys& orders) {
  SqlQuery q = db.prepare(authorisedInvoices(orders.condition(QStringLiteral("n.pedido"))));
  orders.bindTo(q);
  return q;
}

SqlQuery listedItemFigures(const Db& db, const OrderKeys& orders) {
  SqlQuery q = db.prepare(itemFigures(orders.condition(QStringLiteral("i.codigocabecalho"))));
  orders.bindTo(q);
  return q;
}

// The account placeholder is bound apart from the keys, since it belongs to the figures' own text
// and not to the key condition.
SqlQuery listedReceivableFigures(const Db& db, const OrderKeys& orders, const QString& ignoredAccount) {
  SqlQuery q = db.prepare(receivableFigures(orders.condition(QStringLiteral("rn.pedido"))));
  orders.bindTo(q);
  q.bind(QStringLiteral("account"), ignoredAccount);
  return q;
}

// An order without links returns no row at all, not a count of 0, so its figure keeps the value it
// started with.
SqlQuery listedCommissionLinks(const Db& db, const OrderKeys& orders) {
  SqlQuery q = db.prepare(QStringLiteral("SELECT pc.codigopedido, COUNT(*) AS pagar FROM pedido_venda_pag_comissao pc"
                                         " WHERE %1 GROUP BY pc.codigopedido")
                              .arg(orders.condition(QStringLiteral("pc.codigopedido"))));
  orders.bindTo(q);
  return q;
}

namespace {

// ":client0,:client1,...", bound; "NULL" for none, since IN () is not SQL.
QString clientList(const QStringList& clients) {
  QStringList names;
  for (qsizetype i = 0; i < clients.size(); ++i)
    names << QStringLiteral(":client%1").arg(i);
  // A comparison with NULL is never true, so a statement given no clients runs normally and finds
  // nothing.
  return names.isEmpty() ? QStringLiteral("NULL") : names.join(u',');
}

void bindClients(SqlQuery& q, const QStringList& clients) {
  for (qsizetype i = 0; i < clients.size(); ++i)
    q.bind(QStringLiteral("client%1").arg(i), clients.at(i));
}

}  // namespace

// The comparison is strict: a receivable due exactly at overdueBefore is not overdue yet. DISTINCT
// gives one row per client however many receivables are late.
SqlQuery clientsOverdue(const Db& db, const QStringList& clients, const QDateTime& overdueBefore,
                        const QString& ignoredAccount) {
  SqlQuery q = db.prepare(QStringLiteral("SELECT DISTINCT r.cliente FROM receber r WHERE r.cliente IN (%1)"
                                         " AND r.status = 'A' AND r.datavencimento < :overdue"
                                         " AND r.planodeconta <> :account")
                              .arg(clientList(clients)));
  bindClients(q, clients);
  q.bind(QStringLiteral("overdue"), overdueBefore);
  q.bind(QStringLiteral("account"), ignoredAccount);
  return q;
}

// A pair with both clients in the list comes back twice, once from each half, so the caller must
// put up with repeats. The halves share their placeholder names, and the clients are bound once.
SqlQuery associationsOf(const Db& db, const QStringList& clients) {
  // One statement per side, so that each is read from its side's index.
  SqlQuery q = db.prepare(QStringLiteral("SELECT associado1, associado2 FROM cliente_associacao"
                                         " WHERE associado1 IN (%1) AND associado2 IS NOT NULL"
                                         " UNION ALL SELECT associado1, associado2 FROM cliente_associacao"
                                         " WHERE associado2 IN (%1) AND associado1 IS NOT NULL")
                              .arg(clientList(clients)));
  bindClients(q, clients);
  return q;
}

// Used for the associates of listed clients, and differs from clientsOverdue in two ways:
// receivables on every account count, and the join leaves out clients missing from cliente.
SqlQuery registeredClientsOverdue(const Db& db, const QStringList& clients, const QDateTime& overdueBefore) {
  SqlQuery q = db.prepare(QStringLiteral("SELECT DISTINCT r.cliente FROM receber r JOIN cliente gc ON gc.cnpjcpf = r.cliente"
                                         " WHERE r.cliente IN (%1) AND r.status = 'A' AND r.datavencimento < :overdue")
                              .arg(clientList(clients)));
  bindClients(q, clients);
  q.bind(QStringLiteral("overdue"), overdueBefore);
  return q;
}

// The caller reads these three columns by position. A client without a row here is not registered,
// and its orders are left off the list.
SqlQuery clientNamesOf(const Db& db, const QStringList& clients) {
  SqlQuery q = db.prepare(QStringLiteral("SELECT cnpjcpf, rs, estado FROM cliente WHERE cnpjcpf IN (%1)")
                              .arg(clientList(clients)));
  bindClients(q, clients);
  return q;
}

// Runs at once. The limit is taken at the start of its day, so an order planned for the limit date
// itself is kept, as is one without a planned date, because a null comparison does not match.
void cancelStaleOrders(const Db& db, const QDate& limit) {
  db.prepare(QStringLiteral("UPDATE pedido_venda_cabecalho SET status = 'C'"
                            " WHERE data_prog_embarque < :dt AND status IN ('A', 'D')"))
      .bind(QStringLiteral("dt"), limit.startOfDay())
      .exec();
}

// The client itself comes first, even when it has no associates. UNION removes associates found
// from both sides, and the contains() test keeps the client from being added again.
QStringList clientGroup(const Db& db, const QString& client) {
  const auto [first, second] = associateSides(QStringLiteral(":client"), Associates::Registered);
  SqlQuery q = db.prepare(first.keys() + QStringLiteral(" UNION ") + second.keys());
  q.bind(QStringLiteral("client"), client).exec();
  QStringList group = {client};
  while (q.next()) {
    const QString associated = q.value(QStringLiteral("associado")).toString();
    if (!group.contains(associated))
      group << associated;
  }
  return group;
}

// An empty result means that no record was found or that its rs is empty; the caller cannot tell
// the two apart.
QString clientName(const Db& db, const QString& cnpjcpf, const std::optional<QString>& representative) {
  const auto client = clientRecord(db, cnpjcpf, representative);
  return client ? client->value(QStringLiteral("rs")).toString() : QString();
}
