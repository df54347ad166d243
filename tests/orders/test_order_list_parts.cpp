#include "orders/order_list_figures.h"
#include "orders/order_list_result.h"
#include "orders/order_list_sql.h"
#include "tests/support/fixtures.h"
#include "tests/support/services.h"
#include "tests/support/test_database.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <atomic>
#include <thread>
#include <gtest/gtest.h>

namespace {

// Both ends are included when the step lands on them: run(1, 4000, 4) gives 1, 5, ... 3997, which
// is 1000 keys. A first above last gives none.
std::vector<qint64> run(qint64 first, qint64 last, qint64 step = 1) {
  std::vector<qint64> keys;
  for (qint64 k = first; k <= last; k += step)
    keys.push_back(k);
  return keys;
}

// Each part as its condition, with the keys a list binds counted.
QStringList described(const std::vector<OrderKeys>& parts) {
  // Each bound key appears in the condition as a placeholder with one colon, so counting colons
  // counts the keys without depending on the placeholders' names.
  QStringList texts;
  for (const OrderKeys& part : parts)
    texts << (part.asRange() ? QStringLiteral("range")
                             : QStringLiteral("list of %1").arg(part.condition(QStringLiteral("k")).count(u':')));
  return texts;
}

TEST(OrderKeyParts, DenseRunsAsRangesTheRestAsShortLists) {
  // 200 consecutive keys, which fit one range.
  std::vector<qint64> mixed = run(1000, 1199);   // dense
  // 1030 keys, each 10000 apart. As a range they would take in thousands of foreign keys for every
  // wanted one, so they are expected as lists of 500, 500 and 30.
  for (qint64 k : run(10000, 10300000, 10000))  // then sparse
    mixed.push_back(k);
  // Density and length both decide the parts: 1000 keys at every fourth number still make one
  // range, while 2500 consecutive keys are cut into three.
  const struct {
    const char* what;
    std::vector<qint64> keys;
    QStringList parts;
  } cases[] = {
      {"none", {}, {}},
      {"a few keys far apart", {5, 900, 70000}, {QStringLiteral("list of 3")}},
      {"a dense run", run(1, 800), {QStringLiteral("range")}},
      {"every fourth key is still a range", run(1, 4000, 4), {QStringLiteral("range")}},
      {"a long run in parts", run(1, 2500), {QStringLiteral("range"), QStringLiteral("range"), QStringLiteral("range")}},
      {"a dense run, then sparse keys in lists of 500", mixed,
       {QStringLiteral("range"), QStringLiteral("list of 500"), QStringLiteral("list of 500"),
        QStringLiteral("list of 30")}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(described(orderKeyParts(c.keys)), c.parts) << c.what;
}

// Keys and parts are both given in ascending order. A range covers its two ends, so 10 and 20 are
// inside and 21 is not; a list covers only its own members, so 5 is outside although it lies
// between 3 and 7. Without parts every key comes back.
TEST(OrderKeyParts, KeysOutsideThePartsReadAhead) {
  const std::vector<OrderKeys> parts = {OrderKeys::list({3, 7}), OrderKeys::range(10, 20), OrderKeys::list({25, 40})};
  EXPECT_EQ(keysOutside({1, 3, 5, 7, 10, 15, 20, 21, 25, 30, 40, 41}, parts), (std::vector<qint64>{1, 5, 21, 30, 41}));
  EXPECT_EQ(keysOutside({1, 2}, {}), (std::vector<qint64>{1, 2}));
}

// The partner's overdue debt marks a and b, its associates, but not the partner itself, which is
// not among the clients with an own overdue receivable. The client d stays unmarked because quiet
// owes nothing overdue.
TEST(OrderListFigures, OverdueFlagByOwnReceivableOrByAnOverdueAssociateOnEitherSide) {
  const std::vector<ClientAssociation> associations = {
      {QStringLiteral("a"), QStringLiteral("partner")},  // the associate on the second side
      {QStringLiteral("partner"), QStringLiteral("b")},  // and on the first
      {QStringLiteral("d"), QStringLiteral("quiet")},    // nothing overdue
  };
  EXPECT_EQ(flaggedClients({QStringLiteral("own")}, associations, {QStringLiteral("partner")}),
            (QSet<QString>{QStringLiteral("own"), QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(OrderListFigures, ReceivableFilterCommissionValueAndOrdering) {
  // The four states a filter can meet: no receivables, only an open balance, only payments, and
  // both. The last one fails PaidInFull because a balance is still open.
  const OrderFigures none, open{.aberto = 10.0}, paid{.aberto = 0.0, .baixado = 5.0}, openAndPaid{.aberto = 1.0, .baixado = 1.0};
  const struct {
    ReceivableFilter filter;
    bool none, open, paid, openAndPaid;
  } cases[] = {
      {ReceivableFilter::All, true, true, true, true},
      {ReceivableFilter::OpenBalance, false, true, false, true},
      {ReceivableFilter::PaidInFull, false, false, true, false},
      {ReceivableFilter::OpenOrPaid, false, true, true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(passesReceivableFilter(c.filter, none), c.none);
    EXPECT_EQ(passesReceivableFilter(c.filter, open), c.open);
    EXPECT_EQ(passesReceivableFilter(c.filter, paid), c.paid);
    EXPECT_EQ(passesReceivableFilter(c.filter, openAndPaid), c.openAndPaid);
  }

  EXPECT_FALSE(commissionValue({.total = 0.0, .comissao = 0.0}));  // as SQL's division by zero
  EXPECT_FALSE(commissionValue({.aberto = 10.0}));                 // no items
  // The commission is paid out in proportion to what was received: 50 of 200 is a quarter, and a
  // quarter of 20 is 5.
  EXPECT_DOUBLE_EQ(*commissionValue({.baixado = 50.0, .total = 200.0, .comissao = 20.0}), 5.0);

  // An order without figures gives null rather than zero, and null sorts below even a negative
  // number, as it does in MariaDB's ascending order.
  const QVariant null = figureValue(QStringLiteral("totproduto"), none, false);
  EXPECT_TRUE(null.isNull());
  EXPECT_TRUE(figureLess(null, QVariant(-1.0)));
  EXPECT_FALSE(figureLess(QVariant(-1.0), null));
  // Compared as numbers; as text "10" would come before "2".
  EXPECT_TRUE(figureLess(QVariant(2.0), QVariant(10.0)));
  // The last argument alone changes the value of cr here, and the row without the flag sorts
  // first.
  EXPECT_TRUE(figureLess(figureValue(QStringLiteral("cr"), none, false), figureValue(QStringLiteral("cr"), none, true)));
}

const QString kClient = QStringLiteral("22333444000155");
const QDateTime kDay(QDate(2024, 3, 10), QTime(9, 0));

// One day of 100 orders of dense keys, 1050 without items, and three orders far apart on
// the next day; each item worth a tenth of its order's key, commission links on 1007 and
// 90000.
class OrderListParts : public ::testing::Test {
protected:
  void SetUp() override {
    TestDatabase::instance().empty({"pedido_venda_cabecalho", "pedido_venda_itens", "cliente", "nfe", "receber",
                                    "pedido_venda_pag_comissao", "cliente_associacao", "mconfig"});
    insertRow(testDb(), QStringLiteral("cliente"),
              {{QStringLiteral("cnpjcpf"), kClient}, {QStringLiteral("rs"), QStringLiteral("Um")}});
    for (qint64 id : dense)
      insertOrder(testDb(), {.id = id, .cliente = kClient, .data = kDay});
    for (qint64 id : sparse)
      insertOrder(testDb(), {.id = id, .cliente = kClient, .data = kDay.addDays(1)});
    // Order 1050 gets no item, so its total is null and it has a known place at the top when the
    // list is sorted by totproduto.
    std::vector<qint64> withItems = sparse;
    for (qint64 id : dense)
      if (id != 1050)
        withItems.push_back(id);
    for (qint64 id : withItems)
      insertOrderItem(testDb(), {.order = id, .valorautorizado = static_cast<double>(id) / 10});
    for (qint64 id : {1007, 90000})
      insertRow(testDb(), QStringLiteral("pedido_venda_pag_comissao"),
                {{QStringLiteral("codigopedido"), id}, {QStringLiteral("codigopagar"), QStringLiteral("C%1").arg(id)}});
  }

  // Both dates are included, hence count - 1: days(1) covers 10 March with the dense orders,
  // days(2) adds 11 March with the sparse ones.
  static OrderListFilter days(int count) {
    OrderListFilter f;
    f.overdueBefore = kDay;
    f.from = kDay.date();
    f.to = kDay.date().addDays(count - 1);
    return f;
  }

  const std::vector<qint64> dense = run(1000, 1099);
  const std::vector<qint64> sparse = {5000, 90000, 400000};
};

// Every column of every row, in the list's order.
std::vector<QVariantList> rowsOf(QSqlQuery list) {
  std::vector<QVariantList> rows;
  while (list.next()) {
    QVariantList row;
    for (int c = 0; c < list.record().count(); ++c)
      row << list.value(c);
    rows.push_back(row);
  }
  return rows;
}

// The figures of orders read as a range, whether told before the header rows (one day of
// dense keys) or after them, and of orders read as lists land on their own rows, and a
// figure column orders the rows as the list's query did.
TEST_F(OrderListParts, FiguresOfRangesAndListsMergeByKeyAndOrderTheRows) {
  for (int count : {1, 2}) {
    OrderListFilter f = days(count);
    f.ordering = QStringLiteral("totproduto");
    QSqlQuery list = orderListSummingRows(testDb(), f);
    const QSqlRecord record = list.record();
    const int id = record.indexOf(QStringLiteral("id")), total = record.indexOf(QStringLiteral("totproduto")),
              pagar = record.indexOf(QStringLiteral("pagar"));
    ASSERT_TRUE(list.next()) << count;
    EXPECT_EQ(list.value(id).toLongLong(), 1050);  // null first
    EXPECT_TRUE(list.value(total).isNull());
    size_t rows = 1;
    qint64 previous = 0;
    while (list.next()) {
      ++rows;
      const qint64 order = list.value(id).toLongLong();
      EXPECT_GT(order, previous);
      EXPECT_DOUBLE_EQ(list.value(total).toDouble(), static_cast<double>(order) / 10) << order;
      EXPECT_EQ(list.value(pagar).isNull(), order != 1007 && order != 90000) << order;
      previous = order;
    }
    EXPECT_EQ(rows, dense.size() + (count == 2 ? sparse.size() : 0)) << count;
  }
}

// A user allowed one connection only, who may only read: the list needs no other, and
// lists the same.
TEST_F(OrderListParts, ListsTheSameWhenNoOtherConnectionCanBeOpened) {
  MariaDbServer limited = mariaDbServer();
  limited.user = QStringLiteral("one_connection_") + TestDatabase::instance().name();
  limited.password = QStringLiteral("lista");
  // OR REPLACE lets the test run again after one that stopped before its DROP USER.
  testDb()
      .prepare(QStringLiteral("CREATE OR REPLACE USER '%1'@'%' IDENTIFIED BY '%2' WITH MAX_USER_CONNECTIONS 1")
                   .arg(limited.user, limited.password))
      .exec();
  testDb().prepare(QStringLiteral("GRANT SELECT ON `%1`.* TO '%2'@'%'").arg(TestDatabase::instance().name(), limited.user)).exec();
  const QString name = QStringLiteral("one_connection");
  // This connection uses up the one the user may have, so any further attempt to connect as this
  // user is turned down by the server.
  connectToDatabase(name, TestDatabase::instance().name(), limited);

  const OrderListFilter f = days(2);
  const std::vector<QVariantList> alone = rowsOf(orderList(Db(name), f));
  // The size is checked on its own because two empty lists would also compare equal.
  EXPECT_EQ(alone.size(), dense.size() + sparse.size());
  EXPECT_EQ(alone, rowsOf(orderList(testDb(), f)));
  // Qt wants no query or handle left on a connection when it is removed. The query lived only
  // inside the rowsOf call, and the handle returned by connectToDatabase was not kept.
  QSqlDatabase::removeDatabase(name);
  testDb().prepare(QStringLiteral("DROP USER '%1'@'%'").arg(limited.user)).exec();
}

// Orders saved by another user while the list is read again and again: each listed order
// shows its own figures, also one saved between the reads that tell its key ahead and the
// header rows, and whether the figures are kept or summed.
TEST_F(OrderListParts, OrdersSavedMeanwhileAreListedWithTheirFigures) {
  const QDateTime saved = kDay.addDays(10);
  std::atomic<bool> reading = true;
  std::thread saver([&] {
    const QString name = QStringLiteral("saver");
    {
      QSqlDatabase connection = connectToDatabase(name, TestDatabase::instance().name(), mariaDbServer());
      const Db db(name);
      while (reading) {
        connection.transaction();
        const qint64 id = insertOrder(db, {.cliente = kClient, .data = saved});
        insertOrderItem(db, {.order = id, .valorautorizado = static_cast<double>(id) / 10});
        connection.commit();
      }
    }
    QSqlDatabase::removeDatabase(name);
  });
  OrderListFilter f;
  f.overdueBefore = kDay;
  f.from = f.to = saved.date();
  size_t listed = 0;
  for (int refresh = 0; refresh < 40; ++refresh) {
    QSqlQuery list = refresh % 2 ? orderList(moduleTestDb(), f) : orderListSummingRows(moduleTestDb(), f);
    const int id = list.record().indexOf(QStringLiteral("id")), total = list.record().indexOf(QStringLiteral("totproduto"));
    while (list.next()) {
      ++listed;
      EXPECT_DOUBLE_EQ(list.value(total).toDouble(), list.value(id).toDouble() / 10) << list.value(id).toLongLong();
    }
  }
  reading = false;
  saver.join();
  EXPECT_GT(listed, 0U);
}

}  // namespace
