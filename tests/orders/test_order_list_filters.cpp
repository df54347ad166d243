/*
 * Drives the order list window against a test database and compares the ids left in its grid with
 * those the filters should let through. Orders go in through addOrder, listWithAllStatuses opens
 * the window on a span of dates, the test types into the edits and clicks atualizar, and listed
 * reads the grid back. Error texts recorded by ui tell a refused filter from a query that found
 * nothing.
 */
#include "orders/principal.h"
#include "shared/ui/window_registry.h"
#include "tests/support/fixtures.h"
#include "tests/support/local_zone.h"
#include "tests/support/module_fixture.h"
#include "tests/support/test_database.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

const QString kClient = QStringLiteral("52998224725");

class OrderListFilters : public ModuleFixture {
protected:
  OrderListFilters() : ModuleFixture(QDateTime(QDate(2024, 3, 18), QTime(10, 0))) {}

  void SetUp() override {
    ModuleFixture::SetUp();
    // The tests use fixed ids and exact lists, so an order left by an earlier test would show up
    // in the results.
    TestDatabase::instance().empty({"pedido_venda_cabecalho", "cliente", "nfe", "receber", "mconfig"});
    insertRow(testDb(), QStringLiteral("cliente"), {{QStringLiteral("cnpjcpf"), kClient}, {QStringLiteral("rs"), QStringLiteral("ANA")}});
  }

  // Orders inserted as SQL text, so their wall-clock times reach the table untouched.
  static void addOrder(int id, const char* data, int nota = 0) {
    // The first arg fills %1, the two-string arg then fills %2 and %3 in one pass. A failed
    // assertion leaves only this function, not the test that called it.
    QSqlQuery q(testDb().connection());
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO pedido_venda_cabecalho (id, cliente, status, data, representacao)"
                                      " VALUES (%1, '%2', 'D', '%3', 'REP')")
                           .arg(id)
                           .arg(kClient, QString::fromLatin1(data))));
    // With nota 0 the order gets no nfe row, so a search by Nota cannot find it.
    if (nota)
      insertRow(testDb(), QStringLiteral("nfe"),
                {{QStringLiteral("pedido"), id}, {QStringLiteral("cliente"), kClient}, {QStringLiteral("nota"), nota},
                 {QStringLiteral("serie"), 1}, {QStringLiteral("nprot"), QStringLiteral("135")}});
  }

  // Ids come in grid order, so comparing the vectors checks the sorting as well as the selection.
  static std::vector<int> listed(TPrincipal& list) {
    std::vector<int> ids;
    for (int row = 0; row < list.grade->rowCount(); ++row)
      ids.push_back(list.grade->record(row).value(QStringLiteral("id")).toInt());
    return ids;
  }

  TPrincipal& listWithAllStatuses(const QDate& from, const QDate& to) {
    TPrincipal& list = openModule(QStringLiteral("1324"));
    list.st->setCurrentIndex(list.st->count() - 1);  // "0 - Todos"
    list.di->setDate(from);
    list.df->setDate(to);
    return list;
  }
};

TEST_F(OrderListFilters, NumberFiltersTakeOnlyWholeNumbersAndRefuseTheRestWithoutAQuery) {
  addOrder(101, "2024-03-10 09:00:00", 5003);
  addOrder(102, "2024-03-11 09:00:00", 5004);
  TPrincipal& list = listWithAllStatuses(QDate(2024, 3, 1), QDate(2024, 3, 31));
  // The member pointer picks the edit a case types into. Both orders lie in March, so a filter
  // that was ignored would list 101 and 102 and fail its case.
  const struct {
    QLineEdit* TPrincipal::*edit;
    const char* typed;
    std::vector<int> ids;  // empty with a refusal
  } cases[] = {
      {&TPrincipal::numped, "101", {101}},
      {&TPrincipal::numped, " 102 ", {102}},
      {&TPrincipal::numped, "101 OR 1=1", {}},
      {&TPrincipal::numped, "101; DELETE FROM pedido_venda_itens", {}},
      {&TPrincipal::numped, "1.01e2", {}},
      {&TPrincipal::numped, "99999999999999999999", {}},
      {&TPrincipal::Nota, "5003", {101}},
      {&TPrincipal::Nota, "5003 OR 1=1", {}},
  };
  for (const auto& c : cases) {
    list.numped->clear();
    list.Nota->clear();
    (list.*c.edit)->setText(QString::fromLatin1(c.typed));
    // Emptied by hand so that rows of the case before cannot pass for a result: after a refusal
    // the grid must still be empty.
    list.grade->clear();
    ui.clear();
    list.atualizar->click();
    EXPECT_EQ(listed(list), c.ids) << c.typed;
    EXPECT_EQ(ui.texts(UiEvent::Kind::Error).size(), c.ids.empty() ? 1u : 0u) << c.typed;
  }
}

// An upper bound taken as the following midnight would fall in year 10000 for order 1, beyond
// MariaDB's dates. On 2018-11-04 local midnight did not exist, so a lower bound built as a local
// time would start at 01:00 and lose orders 2 and 3. Order 4, one second before the day, must stay
// out.
TEST_F(OrderListFilters, TheLastDayADateHoldsAndDaysThatDaylightSavingShortenedAreListedWhole) {
  const LocalZone brazil("America/Sao_Paulo");
  addOrder(1, "9999-12-31 18:00:00");
  addOrder(2, "2018-11-04 00:00:00");  // Brazil's clocks went from 00:00 to 01:00
  addOrder(3, "2018-11-04 00:30:00");
  addOrder(4, "2018-11-03 23:59:59");
  TPrincipal& list = listWithAllStatuses(QDate(9999, 12, 1), QDate(9999, 12, 31));
  list.atualizar->click();
  EXPECT_EQ(listed(list), std::vector<int>{1});
  list.di->setDate(QDate(2018, 11, 4));
  list.df->setDate(QDate(2018, 11, 4));
  list.atualizar->click();
  EXPECT_EQ(listed(list), (std::vector<int>{2, 3}));
}

}  // namespace
