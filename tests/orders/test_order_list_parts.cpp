#include "orders/order_list_figures.h"
#include "orders/order_list_result.h"
#include "orders/order_list_sql.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_database.h"

#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

std::vector<qint64> run(qint64 first, qint64 last, qint64 step = 1) {
  std::vector<qint64> keys;
  for (qint64 k = first; k <= last; k += step)
    keys.push_back(k);
  return keys;
}

// Each part as its condition, with the keys a list binds counted.
QStringList described(const std::vector<OrderKeys>& parts) {
  QStringList texts;
  for (const OrderKeys& part : parts)
    texts << (part.asRange() ? QStringLiteral("range")
                             : QStringLiteral("list of %1").arg(part.condition(QStringLiteral("k")).count(u':')));
  return texts;
}

TEST(OrderKeyParts, DenseRunsAsRangesTheRestAsShortLists) {
  std::vector<qint64> mixed = run(1000, 1199);   // dense
  for (qint64 k : run(10000, 10300000, 10000))  // then sparse
    mixed.push_back(k);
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
  EXPECT_DOUBLE_EQ(*commissionValue({.baixado = 50.0, .total = 200.0, .comissao = 20.0}), 5.0);

  const QVariant null = figureValue(QStringLiteral("totproduto"), none, false);
  EXPECT_TRUE(null.isNull());
  EXPECT_TRUE(figureLess(null, QVariant(-1.0)));
  EXPECT_FALSE(figureLess(QVariant(-1.0), null));
  EXPECT_TRUE(figureLess(QVariant(2.0), QVariant(10.0)));
  EXPECT_TRUE(figureLess(figureValue(QStringLiteral("cr"), none, false), figureValue(QStringLiteral("cr"), none, true)));
}

// The figures of orders read as a range, whether told before the header rows (one day of
// dense keys) or after them, and of orders read as lists land on their own rows, and a
// figure column orders the rows as the list's query did.
TEST(OrderListParts, FiguresOfRangesAndListsMergeByKeyAndOrderTheRows) {
  TestDatabase::instance().empty({"pedido_venda_cabecalho", "pedido_venda_itens", "cliente", "nfe", "receber",
                                  "pedido_venda_pag_comissao", "cliente_associacao", "mconfig"});
  const QString client = QStringLiteral("22333444000155");
  insertRow(testDb(), QStringLiteral("cliente"), {{QStringLiteral("cnpjcpf"), client}, {QStringLiteral("rs"), QStringLiteral("Um")}});
  const QDateTime day(QDate(2024, 3, 10), QTime(9, 0));
  const std::vector<qint64> dense = run(1000, 1099);
  const std::vector<qint64> sparse = {5000, 90000, 400000};  // a day later
  for (qint64 id : dense)
    insertOrder(testDb(), {.id = id, .cliente = client, .data = day});
  for (qint64 id : sparse)
    insertOrder(testDb(), {.id = id, .cliente = client, .data = day.addDays(1)});
  std::vector<qint64> withItems = sparse;
  for (qint64 id : dense)
    if (id != 1050)  // one order without items
      withItems.push_back(id);
  for (qint64 id : withItems)
    insertOrderItem(testDb(), {.order = id, .qtdautorizada = 1.0, .valorautorizado = static_cast<double>(id) / 10});
  for (qint64 id : {1007, 90000})
    insertRow(testDb(), QStringLiteral("pedido_venda_pag_comissao"),
              {{QStringLiteral("codigopedido"), id}, {QStringLiteral("codigopagar"), QStringLiteral("C%1").arg(id)}});

  for (int days : {0, 1}) {
    OrderListFilter f;
    f.overdueBefore = day;
    f.from = day.date();
    f.to = day.date().addDays(days);
    f.ordering = QStringLiteral("totproduto");
    QSqlQuery list = orderList(testDb(), f);
    const QSqlRecord record = list.record();
    const int id = record.indexOf(QStringLiteral("id")), total = record.indexOf(QStringLiteral("totproduto")),
              pagar = record.indexOf(QStringLiteral("pagar"));
    ASSERT_TRUE(list.next()) << days;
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
    EXPECT_EQ(rows, dense.size() + (days ? sparse.size() : 0)) << days;
  }
}

}  // namespace
