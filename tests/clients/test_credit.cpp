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

struct Item {
  const char* tipocfop;
  QVariant qtd;
  QVariant valorsolicitado;
};

class CreditFiguresTest : public ::testing::Test {
protected:
  void SetUp() override {
    TestDatabase::instance().empty(
        {"cliente", "cliente_associacao", "receber", "pedido_venda_cabecalho", "pedido_venda_itens", "nfe"});
  }

  static void addClient(const QString& client, const QVariant& limit) {
    insertRow(testDb(), QStringLiteral("cliente"), {{QStringLiteral("cnpjcpf"), client}, {QStringLiteral("limite"), limit}});
  }

  static void associate(const QString& first, const QString& second) {
    insertRow(testDb(), QStringLiteral("cliente_associacao"),
              {{QStringLiteral("associado1"), first}, {QStringLiteral("associado2"), second}});
  }

  static void addReceivable(const QString& client, const char* status, double value, const QDateTime& issued,
                            const Row& more = {}) {
    insertRow(testDb(), QStringLiteral("receber"),
              merged({{QStringLiteral("cliente"), client}, {QStringLiteral("status"), QString::fromLatin1(status)},
                      {QStringLiteral("valor"), value}, {QStringLiteral("dataemissao"), issued}},
                     more));
  }

  static qint64 addOrder(const QString& client, const char* status, std::initializer_list<Item> items) {
    const qint64 order = insertRow(testDb(), QStringLiteral("pedido_venda_cabecalho"),
                                   {{QStringLiteral("cliente"), client}, {QStringLiteral("status"), QString::fromLatin1(status)}})
                             .toLongLong();
    for (const Item& item : items)
      insertRow(testDb(), QStringLiteral("pedido_venda_itens"),
                {{QStringLiteral("codigocabecalho"), order}, {QStringLiteral("tipocfop"), QString::fromUtf8(item.tipocfop)},
                 {QStringLiteral("qtd"), item.qtd}, {QStringLiteral("valorsolicitado"), item.valorsolicitado}});
    return order;
  }

  static void addInvoice(qint64 order, const QString& client, int nota, int serie) {
    insertRow(testDb(), QStringLiteral("nfe"),
              {{QStringLiteral("pedido"), order}, {QStringLiteral("cliente"), client}, {QStringLiteral("nota"), nota},
               {QStringLiteral("serie"), serie}});
  }
};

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

  addReceivable(kA, "A", 100, at(2022, 6, 1, 8));
  addReceivable(kA, "B", 1000, at(2021, 3, 4), {{QStringLiteral("nota"), 10}, {QStringLiteral("serie"), 1}});
  addReceivable(kA, "C", 50, at(2023, 1, 1));
  addReceivable(kB, "A", 40, at(2020, 1, 2, 10, 11, 12));
  addReceivable(kC, "A", 7, at(2023, 2, 2));
  addReceivable(kE, "A", 9999, at(2024, 1, 1), {{QStringLiteral("nota"), 11}, {QStringLiteral("serie"), 2}});

  // Authorised: only "Venda" items of orders in A, E, T and L; a missing price counts 0.
  addOrder(kA, "A", {{"Venda", 2, 100}, {"Remessa", 1, 1000}, {"Bonificação", 5, 10}, {"Venda", 3, QVariant()}});
  addOrder(kA, "E", {{"Venda", 1, 30}});
  addOrder(kA, "T", {{"Venda", 1, 20}});
  addOrder(kA, "L", {{"Venda", 1, 10}});
  for (const char* status : {"D", "P", "F", "C"})
    addOrder(kA, status, {{"Venda", 1, 1000}});
  // Invoiced: an invoice of A with a receivable of the same number and series covers its order;
  // another series, no invoice at all, or an invoice of another client does not.
  addInvoice(addOrder(kA, "N", {{"Venda", 4, 100}}), kA, 10, 1);
  addInvoice(addOrder(kA, "N", {{"Venda", 1, 80}}), kA, 11, 1);
  addOrder(kA, "N", {{"Venda", 1, 5}});
  addInvoice(addOrder(kA, "N", {{"Venda", 1, 3}}), kB, 10, 1);
  addOrder(kB, "A", {{"Venda", 1, 70}});
  addOrder(kB, "N", {{"Venda", 1, 6}});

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
    EXPECT_DOUBLE_EQ(f.balance(), c.balance) << c.client.toStdString();
    EXPECT_EQ(f.clientSince, QString::fromLatin1(c.since)) << c.client.toStdString();
  }
}

TEST_F(CreditFiguresTest, OrderValueCountsOnlySaleItems) {
  const qint64 mixed = addOrder(kA, "D", {{"Venda", 2, 150.5}, {"Transferencia", 3, 10}, {"Venda", QVariant(), 9}});
  const qint64 shipment = addOrder(kA, "D", {{"Remessa", 1, 500}});
  EXPECT_DOUBLE_EQ(orderValue(testDb(), mixed), 301);
  EXPECT_DOUBLE_EQ(orderValue(testDb(), shipment), 0);
  EXPECT_DOUBLE_EQ(orderValue(testDb(), mixed + shipment), 0);  // no such order
}

}  // namespace
