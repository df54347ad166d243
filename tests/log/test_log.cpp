/*
 * Tests the functions that write log rows and the window that lists them, against a live test
 * database. The writer tests empty a table, call one writer and read the row back with a plain
 * SELECT, so the code under test does not judge itself. The window tests seed log_pedido_venda in
 * a fixture, put order ids in doc, show the window, then compare its combo box and grid model with
 * the seeded rows.
 */
#include "shared/core/errors.h"
#include "shared/domain/log_writer.h"
#include "shared/ui/data_grid.h"
#include "shared/ui/log/log.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/fixtures.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_database.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using ::testing::UnorderedElementsAreArray;

const QString kUser = QStringLiteral("12345678000199");
// An apostrophe and accents must arrive as typed, never as SQL.
const QString kTrickyText = QStringLiteral("Cliente d'Ávila: ação não autorizada");

// Asks the database server for its time, so that the readings around a write can be compared with
// the stored column. A SELECT without a table yields one row, which is why the result of next() is
// not looked at.
QDateTime serverNow() {
  SqlQuery q = testDb().prepare(QStringLiteral("SELECT now() AS agora"));
  q.exec().next();
  return q.value(QStringLiteral("agora")).toDateTime();
}

// The stored time must lie between two server readings. With 10:00:05 before and 10:00:06 after, a
// row at 10:00:05 passes, while the workstation's 2001 date fails the first comparison. Equality
// is allowed because all three times may fall in the same second.
TEST(LogWriters, OrderAndClientLogsStoreTheEventWithTheServerTime) {
  TestDatabase::instance().empty({"log_pedido_venda", "log_cliente"});
  // The workstation's clock is far from the server's: the row must not take it.
  FixedClock workstation(QDateTime(QDate(2001, 1, 1), QTime(0, 0)));
  struct Case {
    const char* table;
    void (*write)(const Db&, const QString&, const LogEvent&);
    LogEvent event;
  };
  const Case cases[] = {
      {"log_pedido_venda", writeOrderLog, {QStringLiteral("4711"), QStringLiteral("Autorizado"), QString()}},
      {"log_cliente", writeClientLog, {QStringLiteral("98765432000110"), QStringLiteral("Limite Autorizado"), kTrickyText}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    const QDateTime before = serverNow();
    c.write(testDb(), kUser, c.event);
    const QDateTime after = serverNow();

    SqlQuery q = testDb().prepare(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(c.table)));
    ASSERT_TRUE(q.exec().next());
    EXPECT_EQ(q.value(QStringLiteral("documento")).toString(), c.event.documento);
    EXPECT_EQ(q.value(QStringLiteral("tipo")).toString(), c.event.tipo);
    EXPECT_EQ(q.value(QStringLiteral("usuario")).toString(), kUser);
    EXPECT_EQ(q.value(QStringLiteral("descricao")).toString(), c.event.descricao);
    const QDateTime data = q.value(QStringLiteral("data")).toDateTime();
    EXPECT_LE(before, data);
    EXPECT_LE(data, after);
    EXPECT_FALSE(q.next());
  }
}

// This log keeps its date as text, so the comparison is on the exact string. One-digit parts show
// the zero padding, and day 5 with month 3 shows the order: 5 March at 7:08:09 becomes 05/03/2024
// 07:08:09.
TEST(LogWriters, GeneralLogTakesTheWorkstationDateAndTimeAsText) {
  TestDatabase::instance().empty({"log"});
  FixedClock workstation(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)));
  writeGeneralLog(testDb(), kUser,
                  {QStringLiteral(" Excluir -> ") + kTrickyText, QStringLiteral("db.example.com.br"),
                   QStringLiteral("Cadastro de cliente pre cadastro")});

  SqlQuery q = testDb().prepare(QStringLiteral("SELECT * FROM log"));
  ASSERT_TRUE(q.exec().next());
  EXPECT_EQ(q.value(QStringLiteral("descricao")).toString(), QStringLiteral(" Excluir -> ") + kTrickyText);
  EXPECT_EQ(q.value(QStringLiteral("usuario")).toString(), kUser);
  EXPECT_EQ(q.value(QStringLiteral("data")).toString(), QStringLiteral("05/03/2024 07:08:09"));
  EXPECT_EQ(q.value(QStringLiteral("base")).toString(), QStringLiteral("db.example.com.br"));
  EXPECT_EQ(q.value(QStringLiteral("programa")).toString(), QStringLiteral("Cadastro de cliente pre cadastro"));
  EXPECT_FALSE(q.next());
}

TEST(LogWriters, AFailedInsertReachesTheCaller) {
  // A connection name with no database behind it makes the insert fail whatever the event holds,
  // so empty events are enough. A writer that swallowed the error would lose the log entry
  // unnoticed.
  const Db closed(QStringLiteral("not-a-connection"));
  EXPECT_THROW(writeOrderLog(closed, kUser, {}), DbError);
  EXPECT_THROW(writeClientLog(closed, kUser, {}), DbError);
  EXPECT_THROW(writeGeneralLog(closed, kUser, {}), DbError);
}

// Orders 12 and 13 are the ones looked at; 7 and 120 are other orders whose rows must
// never show (120 would match a careless text or prefix comparison with 12).
class LogWindow : public ::testing::Test {
protected:
  void SetUp() override {
    moduleTestDb();
    TestDatabase::instance().empty({"log_pedido_venda"});
    // Order 12 has Incluir twice: the list of kinds must show it once, while the grid must show
    // both rows.
    const std::pair<const char*, const char*> events[] = {
        {"12", "Incluir"}, {"12", "Autorizado"}, {"12", "Incluir"}, {"13", "Alterar"},
        {"7", "Excluir"}, {"7", "Voltar Status"}, {"120", "Finalizar embarque"}};
    for (const auto& [documento, tipo] : events)
      insertRow(testDb(), QStringLiteral("log_pedido_venda"),
                {{QStringLiteral("documento"), QString::fromLatin1(documento)},
                 {QStringLiteral("data"), QDateTime(QDate(2024, 3, 5), QTime(10, 0))},
                 {QStringLiteral("tipo"), QString::fromUtf8(tipo)},
                 {QStringLiteral("usuario"), kUser},
                 {QStringLiteral("descricao"), kTrickyText}});
  }

  // An empty grid is a valid result in several cases, and a failed query could look the same.
  // Checking for error messages after each test tells the two apart.
  void TearDown() override { EXPECT_THAT(ui.texts(UiEvent::Kind::Error), IsEmpty()); }

  // Opens the window on these orders, the way the order list does.
  void showFor(const QString& doc) {
    // Showing a window that is already visible does nothing in Qt, so it is hidden first to make a
    // second call a real opening. doc has to be set before show(), because the window loads its
    // kinds and rows as it opens.
    window.hide();
    window.doc->setText(doc);
    window.show();
  }

  QStringList kinds() const {
    QStringList items;
    for (int i = 0; i < window.tipo->count(); ++i)
      items << window.tipo->itemText(i);
    return items;
  }

  // The grid's rows as "documento tipo".
  QStringList rows() const {
    QStringList shown;
    for (int r = 0; r < window.selecao2->rowCount(); ++r) {
      const QSqlRecord row = window.selecao2->record(r);
      shown << row.value(QStringLiteral("documento")).toString() + u' ' + row.value(QStringLiteral("tipo")).toString();
    }
    return shown;
  }

  // Declared before the window so that it is built first and destroyed last, and is in place for
  // the window's whole life.
  ScriptedUi ui;
  TLog window;
};

TEST_F(LogWindow, EachOpeningListsTheKindsAndRowsOfItsOrdersOnly) {
  showFor(QStringLiteral("12"));
  EXPECT_EQ(kinds().value(0), QStringLiteral("Todos"));
  EXPECT_THAT(kinds().mid(1), UnorderedElementsAre(QStringLiteral("Incluir"), QStringLiteral("Autorizado")));
  EXPECT_EQ(window.tipo->currentText(), QStringLiteral("Todos"));
  EXPECT_THAT(rows(), UnorderedElementsAre(QStringLiteral("12 Incluir"), QStringLiteral("12 Autorizado"),
                                           QStringLiteral("12 Incluir")));
  EXPECT_EQ(window.DBGrid1->model(), window.selecao2);
  EXPECT_EQ(window.selecao2->columnCount(), 5);

  // A kind left typed from the last opening does not survive the next one.
  window.tipo->setCurrentText(QStringLiteral("Autorizado"));
  showFor(QStringLiteral("13"));
  EXPECT_THAT(kinds(), ElementsAre(QStringLiteral("Todos"), QStringLiteral("Alterar")));
  EXPECT_EQ(window.tipo->currentText(), QStringLiteral("Todos"));
  EXPECT_THAT(rows(), ElementsAre(QStringLiteral("13 Alterar")));

  // Every column comes back as stored.
  const QSqlRecord row = window.selecao2->record(0);
  EXPECT_EQ(row.value(QStringLiteral("usuario")).toString(), kUser);
  EXPECT_EQ(row.value(QStringLiteral("descricao")).toString(), kTrickyText);
  EXPECT_EQ(row.value(QStringLiteral("data")).toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
}

TEST_F(LogWindow, RowsComeInTheOrderTheyWereWrittenAlsoWithinOneSecond) {
  // The five rows of order 30 go in with times out of sequence. Excluir is written fourth but at
  // 10:00, so it comes second; the three rows at 11:00 must keep the order of their insertion,
  // which sorting by date alone would not guarantee.
  TestDatabase::instance().empty({"log_pedido_venda"});
  const struct {
    const char* tipo;
    QTime at;
  } written[] = {{"Incluir", QTime(9, 0)}, {"Alterar", QTime(11, 0)}, {"Autorizado", QTime(11, 0)},
                 {"Excluir", QTime(10, 0)}, {"Voltar Status", QTime(11, 0)}};
  for (const auto& w : written)
    insertRow(testDb(), QStringLiteral("log_pedido_venda"),
              {{QStringLiteral("documento"), QStringLiteral("30")},
               {QStringLiteral("data"), QDateTime(QDate(2024, 3, 5), w.at)},
               {QStringLiteral("tipo"), QString::fromUtf8(w.tipo)},
               {QStringLiteral("usuario"), kUser},
               {QStringLiteral("descricao"), QString()}});
  showFor(QStringLiteral("30"));
  EXPECT_THAT(rows(), ElementsAre(QStringLiteral("30 Incluir"), QStringLiteral("30 Excluir"), QStringLiteral("30 Alterar"),
                                  QStringLiteral("30 Autorizado"), QStringLiteral("30 Voltar Status")));
}

TEST_F(LogWindow, AtualizadorFiltersByTheWholeKindTyped) {
  struct Case {
    const char* kind;
    QStringList expected;
  };
  const Case cases[] = {
      {"Incluir", {QStringLiteral("12 Incluir"), QStringLiteral("12 Incluir")}},
      {"Alterar", {QStringLiteral("13 Alterar")}},
      {"Excluir", {}},  // a kind of another order only
      {"Inclu", {}},    // the whole text, not a pattern
      {"Inclu%", {}},
      {"Não existe", {}},
      {"Todos", {QStringLiteral("12 Incluir"), QStringLiteral("12 Autorizado"), QStringLiteral("12 Incluir"),
                 QStringLiteral("13 Alterar")}},
  };
  showFor(QStringLiteral("12,13"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    window.tipo->setCurrentText(QString::fromUtf8(c.kind));
    window.Atualizador->click();
    EXPECT_THAT(rows(), UnorderedElementsAreArray(c.expected));
  }
}

// doc is cut at the commas, and a piece counts when it is a whole number once trimmed. In "12,
// abc, 13; drop" the pieces are 12, abc and "13; drop", so 12 alone remains. "12 OR 1=1" is a
// single piece that is no number and lists nothing.
TEST_F(LogWindow, DocIsReadAsIdsOnly) {
  struct Case {
    const char* doc;
    QStringList expected;
  };
  const QStringList order12 = {QStringLiteral("12 Incluir"), QStringLiteral("12 Autorizado"), QStringLiteral("12 Incluir")};
  const QStringList orders12and13 = order12 + QStringList{QStringLiteral("13 Alterar")};
  const Case cases[] = {
      {"12,13", orders12and13},
      {" 13 , 12 ", orders12and13},
      {"12, abc, 13; drop", order12},
      {"12 OR 1=1", {}},
      {"0) OR (1=1", {}},
      {"7; DELETE FROM log_pedido_venda", {}},
      {"abc", {}},
      {"", {}},
      {",,", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.doc);
    showFor(QString::fromUtf8(c.doc));
    EXPECT_THAT(rows(), UnorderedElementsAreArray(c.expected));
    EXPECT_EQ(window.selecao2->columnCount(), 5);  // the query ran, even with no id
  }
  // The seven seeded rows must still be there, which shows that the DELETE typed into doc did not
  // run.
  SqlQuery count = testDb().prepare(QStringLiteral("SELECT count(*) AS n FROM log_pedido_venda"));
  count.exec().next();
  EXPECT_EQ(count.value(QStringLiteral("n")).toInt(), 7);
}

}  // namespace
