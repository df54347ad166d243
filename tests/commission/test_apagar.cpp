// Commission payables of an order and the commission balance of the listed orders.
#include "commission/apagar.h"
#include "orders/principal.h"
#include "shared/ui/data_grid.h"
#include "shared/ui/window_registry.h"
#include "tests/support/fixtures.h"
#include "tests/support/module_fixture.h"
#include "tests/support/test_database.h"

#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>

namespace {

const QString kClient = QStringLiteral("22333444000155");

// The clock stands on Monday 18 March 2024. The tests insert orders, items and payables directly,
// act through the order list and then read either the payables window or the stored order.
class CommissionPayables : public ModuleFixture {
protected:
  CommissionPayables() : ModuleFixture(QDateTime(QDate(2024, 3, 18), QTime(9, 0))) {}

  void SetUp() override {
    ModuleFixture::SetUp();
    TestDatabase::instance().empty({"pedido_venda_cabecalho", "pedido_venda_itens", "cliente", "pagar",
                                    "pedido_venda_pag_comissao", "mconfig"});
    insertRow(testDb(), QStringLiteral("cliente"), {{QStringLiteral("cnpjcpf"), kClient}, {QStringLiteral("rs"), QStringLiteral("Cliente")}});
  }

  // The columns of an order of the client of last Friday whose commission was once 99.
  static inline const Row kOrder = {{QStringLiteral("cliente"), kClient},
                                    {QStringLiteral("data"), QDateTime(QDate(2024, 3, 15), QTime(8, 0))},
                                    {QStringLiteral("valorcomissao"), 99.0}};

  // Returns the variant and not a number, so that a caller can tell a NULL commission from 0.
  static QVariant storedCommission(int id) {
    SqlQuery q = testDb().prepare(QStringLiteral("SELECT valorcomissao FROM pedido_venda_cabecalho WHERE id = :id"));
    q.bind(QStringLiteral("id"), id).exec();
    q.next();
    return q.value(QStringLiteral("valorcomissao"));
  }
};

TEST_F(CommissionPayables, TheCurrentOrdersInstalmentsOnly) {
  insertOrder(testDb(), {.id = 1, .more = kOrder});
  insertOrder(testDb(), {.id = 2, .more = kOrder});
  // K1 and K2 belong to order 1 and add up to 100; K3 belongs to order 2 and would show as a third
  // row.
  for (const auto& [key, order, value] : {std::tuple{"K1", 1, 40.0}, {"K2", 1, 60.0}, {"K3", 2, 7.0}}) {
    insertPayable(testDb(), {.numerodocumento = QString::fromLatin1(key), .status = QStringLiteral("A"),
                             .valor = value});
    insertRow(testDb(), QStringLiteral("pedido_venda_pag_comissao"),
              {{QStringLiteral("codigopagar"), QString::fromLatin1(key)}, {QStringLiteral("codigopedido"), order}});
  }
  TPrincipal& list = openModule(QStringLiteral("1324"));
  // The handler returns at once, and the window object is examined after the click through the
  // reference taken from the registry.
  ui.onShow(QStringLiteral("TApagar"), [](QDialog&) { return 0; });
  TApagar& payables = windows().get<TApagar>();
  selectListedOrder(list, 1);
  list.BitBtn21->click();
  ASSERT_EQ(payables.selecao->rowCount(), 2);
  EXPECT_EQ(payables.selecao->record().fieldName(0), QStringLiteral("codigopedido"));
  // The sum is compared because the order of the two rows is not part of the check.
  EXPECT_DOUBLE_EQ(payables.selecao->index(0, 2).data().toDouble() + payables.selecao->index(1, 2).data().toDouble(), 100.0);

  // The payables themselves stay in the table, so an empty grid shows that they are found through
  // their links.
  TestDatabase::instance().empty({"pedido_venda_pag_comissao"});
  payables.Button1->click();  // "Atualizar": an order without generated commission
  EXPECT_EQ(payables.selecao->rowCount(), 0);
}

TEST_F(CommissionPayables, TheBalanceTouchesOnlyTheListedOrdersAndCountsSaleItems) {
  insertOrder(testDb(), {.id = 1, .more = kOrder});
  insertOrder(testDb(), {.id = 2, .more = kOrder});
  // Not listed: the list shows typed orders.
  insertOrder(testDb(), {.id = 3, .status = QStringLiteral("A"), .more = kOrder});
  // (2 x 100 - 10) x 5% = 9.5: the discount comes off the line once, not per unit. The bonus item
  // that follows would add 2.5 if it counted.
  insertOrderItem(testDb(), {.order = 1, .qtdautorizada = 2.0, .valorautorizado = 100.0, .descontoitemautorizado = 10.0, .comissao = 5.0});
  insertOrderItem(testDb(), {.order = 1, .tipocfop = QStringLiteral("Bonificação"), .valorautorizado = 50.0, .comissao = 5.0});
  // Order 2 has no sale item, so its old 99 must become NULL and not 0.
  insertOrderItem(testDb(), {.order = 2, .tipocfop = QStringLiteral("Remessa"), .valorautorizado = 50.0, .comissao = 5.0});
  insertOrderItem(testDb(), {.order = 3, .valorautorizado = 10.0, .comissao = 5.0});
  TPrincipal& list = openModule(QStringLiteral("1324"));
  list.BitBtn22->click();
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{QStringLiteral("Atualizado com sucesso !!")});
  EXPECT_DOUBLE_EQ(storedCommission(1).toDouble(), 9.5);
  EXPECT_TRUE(storedCommission(2).isNull());
  // Order 3 has an item worth 0.5 of commission; keeping 99 proves that the update left it out.
  EXPECT_DOUBLE_EQ(storedCommission(3).toDouble(), 99.0);
}

}  // namespace
