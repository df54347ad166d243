/*
 * Checks a client's credit figures and the sale value of an order against rows written to the test
 * database. The fixture empties the tables before each test, and its helpers then add clients,
 * associations and order items. The first test builds one set of clients, receivables, orders and
 * invoices, then compares what creditFigures returns for five clients with totals worked out by
 * hand. Limits and open instalments take in associated clients, while authorised and invoiced
 * orders are the client's own. The second test checks orderValue alone.
 */
#include "shared/domain/credit_figures.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_database.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

const QString kA = QStringLiteral("11111111000111");
const QString kB = QStringLiteral("22222222000122");
const QString kC = QStringLiteral("33333333000133");
const QString kE = QStringLiteral("55555555000155");
const QString kF = QStringLiteral("66666666000166");

// An empty QVariant as quantity or price is a value never filled in; a "Venda" item with one adds
// 0 to the sums.
struct Item {
  const char* tipocfop;
  QVariant qtd;
  QVariant valorsolicitado;
};

// Items as requested, before any authorisation.
const Row kRequested = {{QStringLiteral("qtdautorizada"), QVariant()},
                        {QStringLiteral("valorautorizado"), QVariant()},
                        {QStringLiteral("descontoitemautorizado"), QVariant()},
                        {QStringLiteral("comissao"), QVariant()}};

class CreditFiguresTest : public ::testing::Test {
protected:
  // The tests share one database through instance(), so rows left by an earlier test would change
  // the sums.
  void SetUp() override {
    TestDatabase::instance().empty(
        {"cliente", "cliente_associacao", "receber", "pedido_venda_cabecalho", "pedido_venda_itens", "nfe"});
  }

  static void addClient(const QString& client, const QVariant& limit) {
    insertRow(testDb(), QStringLiteral("cliente"), {{QStringLiteral("cnpjcpf"), client}, {QStringLiteral("limite"), limit}});
  }

  // Writes a single row, which has a direction: associating two clients both ways takes two calls
  // with the arguments swapped. The expected limits depend on the number of rows.
  static void associate(const QString& first, const QString& second) {
    insertRow(testDb(), QStringLiteral("cliente_associacao"),
              {{QStringLiteral("associado1"), first}, {QStringLiteral("associado2"), second}});
  }

  // The items of the order as requested: type, quantity and price.
  static void addItems(qint64 order, const std::vector<Item>& items) {
    // The type is read as UTF-8 because names such as "Bonificação" are not plain ASCII.
    for (const Item& item : items)
      insertOrderItem(testDb(), {.order = order, .tipocfop = QString::fromUtf8(item.tipocfop), .qtd = item.qtd,
                                 .valorsolicitado = item.valorsolicitado, .more = kRequested});
  }
};

// Midnight is the default because the expected "Cliente Desde" text then shows the date without a
// time.
QDateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return {QDate(year, month, day), QTime(hour, minute, second)};
}

// A and B are associated in both directions, C with A from its own side; E stands alone
// and F has nothing but an empty limit.
TEST_F(CreditFiguresTest, GroupLimitsAndInstalmentsWithEachClientsOwnOrders) {
  addClient(kA, 1000);
  addClient(kB, 500);
  addClient(kC, 200);
  addClient(kE, 300);
  addClient(kF, QVariant());
  associate(kA, kB);
  associate(kB, kA);
  associate(kC, kA);

  // Only status A counts as open, so of this client's three receivables just the 100 does. The one
  // in status B still supplies a client-since date.
  insertReceivable(testDb(), {.cliente = kA, .status = QStringLiteral("A"), .valor = 100.0,
                              .dataemissao = at(2022, 6, 1, 8)});
  insertReceivable(testDb(), {.cliente = kA, .status = QStringLiteral("B"), .valor = 1000.0, .nota = 10, .serie = 1,
                              .dataemissao = at(2021, 3, 4)});
  insertReceivable(testDb(), {.cliente = kA, .status = QStringLiteral("C"), .valor = 50.0,
                              .dataemissao = at(2023, 1, 1)});
  insertReceivable(testDb(), {.cliente = kB, .status = QStringLiteral("A"), .valor = 40.0,
                              .dataemissao = at(2020, 1, 2, 10, 11, 12)});
  insertReceivable(testDb(), {.cliente = kC, .status = QStringLiteral("A"), .valor = 7.0,
                              .dataemissao = at(2023, 2, 2)});
  // Has number 11 but series 2, and belongs to E, so it must not cover A's invoice 11 of series 1
  // below.
  insertReceivable(testDb(), {.cliente = kE, .status = QStringLiteral("A"), .valor = 9999.0, .nota = 11, .serie = 2,
                              .dataemissao = at(2024, 1, 1)});

  // Authorised: only "Venda" items of orders in A, E, T and L; a missing price counts 0.
  // Invoiced: an invoice of A with a receivable of the same number and series covers its order;
  // another series, no invoice at all, or an invoice of another client does not.
  const struct {
    const QString& client;
    const char* status;
    std::vector<Item> items;
    QString invoiceClient = {};  // empty: no invoice
    int nota = 0;
  } orders[] = {
      {kA, "A", {{"Venda", 2, 100}, {"Remessa", 1, 1000}, {"Bonificação", 5, 10}, {"Venda", 3, QVariant()}}},
      {kA, "E", {{"Venda", 1, 30}}},
      {kA, "T", {{"Venda", 1, 20}}},
      {kA, "L", {{"Venda", 1, 10}}},
      {kA, "D", {{"Venda", 1, 1000}}},
      {kA, "P", {{"Venda", 1, 1000}}},
      {kA, "F", {{"Venda", 1, 1000}}},
      {kA, "C", {{"Venda", 1, 1000}}},
      {kA, "N", {{"Venda", 4, 100}}, kA, 10},
      {kA, "N", {{"Venda", 1, 80}}, kA, 11},
      {kA, "N", {{"Venda", 1, 5}}},
      {kA, "N", {{"Venda", 1, 3}}, kB, 10},
      {kB, "A", {{"Venda", 1, 70}}},
      {kB, "N", {{"Venda", 1, 6}}},
  };
  // For A the authorised orders come to 2 * 100 + 0 + 30 + 20 + 10 = 260. Its invoiced ones come
  // to 80 + 5 + 3 = 88, as the 400 is covered by the receivable with number 10 and series 1.
  for (const auto& o : orders) {
    const qint64 order = insertOrder(testDb(), {.cliente = o.client, .status = QString::fromLatin1(o.status)});
    addItems(order, o.items);
    if (!o.invoiceClient.isEmpty())
      insertInvoice(testDb(), {.pedido = order, .cliente = o.invoiceClient, .nota = o.nota, .serie = 1});
  }

  // An associate's limit is added once per association row: A gets 1000 + 500 + 500 + 200 = 2200.
  // Open instalments take each associate once: 100 + 40 + 7 = 147. Only direct associates count,
  // so C reaches A but not B: 200 + 1000 = 1200.
  const struct {
    const QString& client;
    double limit, open, authorised, invoiced, balance;
    const char* since;
  } cases[] = {
      {kA, 2200, 147, 260, 88, 705, "Cliente Desde: 02/01/2020 10:11:12"},
      {kB, 2500, 140, 70, 6, 1284, "Cliente Desde: 02/01/2020 10:11:12"},
      {kC, 1200, 107, 0, 0, 93, "Cliente Desde: 04/03/2021"},
      {kE, 300, 9999, 0, 0, -10699, "Cliente Desde: 01/01/2024"},
      {kF, 0, 0, 0, 0, -1000, "Cliente sem regsitro a Receber"},
  };
  for (const auto& c : cases) {
    const CreditFigures f = creditFigures(testDb(), c.client, 1000);
    EXPECT_DOUBLE_EQ(f.limit, c.limit) << c.client.toStdString();
    EXPECT_DOUBLE_EQ(f.openInstalments, c.open) << c.client.toStdString();
    EXPECT_DOUBLE_EQ(f.authorisedOrders, c.authorised) << c.client.toStdString();
    EXPECT_DOUBLE_EQ(f.invoicedOrders, c.invoiced) << c.client.toStdString();
    EXPECT_DOUBLE_EQ(f.currentOrder, 1000) << c.client.toStdString();
    // The balance is the limit less the other four figures, for A 2200 - 147 - 260 - 88 - 1000 =
    // 705. It may go below zero, as it does for E and F.
    EXPECT_DOUBLE_EQ(f.balance(), c.balance) << c.client.toStdString();
    // The date is the earliest among the client and its direct associates: A and B both show B's
    // receivable of 2020, while C shows A's of 4 March 2021.
    EXPECT_EQ(f.clientSince, QString::fromLatin1(c.since)) << c.client.toStdString();
  }
}

// The value is quantity times requested price: 2 * 150.5 = 301. The "Transferencia" item would add
// 30 if it counted, and the "Venda" item without a quantity adds 0.
TEST_F(CreditFiguresTest, OrderValueCountsOnlySaleItems) {
  const qint64 mixed = insertOrder(testDb(), {.cliente = kA});
  addItems(mixed, {{"Venda", 2, 150.5}, {"Transferencia", 3, 10}, {"Venda", QVariant(), 9}});
  const qint64 shipment = insertOrder(testDb(), {.cliente = kA});
  addItems(shipment, {{"Remessa", 1, 500}});
  EXPECT_DOUBLE_EQ(orderValue(testDb(), mixed), 301);
  EXPECT_DOUBLE_EQ(orderValue(testDb(), shipment), 0);
  // With positive ids the sum is larger than either one, so it matches neither order.
  EXPECT_DOUBLE_EQ(orderValue(testDb(), mixed + shipment), 0);  // no such order
}

}  // namespace
