/*
 * Fills the order tables with a known starting state and reads results back in two ways. One reads
 * the grid's rows as they were last loaded, the other queries the database afresh, so a test can
 * tell a stale list from an unsaved change. Changes by another user go through a second named
 * connection, and the grid does not show them until it is read again.
 */
#include "tests/orders/workflow_fixture.h"

#include "orders/principal.h"
#include "shared/ui/data_grid.h"
#include "tests/support/test_database.h"

#include <QComboBox>
#include <QSqlQueryModel>
#include <QSqlRecord>

namespace {

const QString kOtherSession = QStringLiteral("another_user");

// Column names cannot be bound and go into the text in backticks, while the value and the id are
// bound. Each column gets its own UPDATE, and an empty Row sends none.
void update(const Db& db, qint64 order, const Row& columns) {
  for (const auto& [column, value] : columns)
    db.prepare(QStringLiteral("UPDATE pedido_venda_cabecalho SET `%1` = :v WHERE id = :id").arg(column))
        .bind(QStringLiteral("v"), value)
        .bind(QStringLiteral("id"), order)
        .exec();
}

}  // namespace

void WorkflowFixture::SetUp() {
  // The test framework calls only this override, so the base class's preparation has to be called
  // by hand.
  ModuleFixture::SetUp();
  TestDatabase::instance().empty({"pedido_venda_cabecalho", "pedido_venda_itens", "cliente", "cliente_associacao",
                                  "receber", "nfe", "mconfig", "log_pedido_venda", "planodecontas", "centrodecusto",
                                  "conta"});
  // The limit of one million lies far above a kSaleItem of 2 × 600 = 1200, so credit does not get
  // in the way unless a test lowers it with setLimit.
  insertRow(testDb(), QStringLiteral("cliente"),
            {{QStringLiteral("cnpjcpf"), kClient}, {QStringLiteral("rs"), QStringLiteral("Alfa")},
             {QStringLiteral("limite"), 1e6}});
}

void WorkflowFixture::setLimit(double limit) {
  // There is no WHERE, so clients added by a test take the limit too.
  testDb().prepare(QStringLiteral("UPDATE cliente SET limite = :l")).bind(QStringLiteral("l"), limit).exec();
}

TPrincipal& WorkflowFixture::listOn(qint64 order, const QString& codes) {
  TPrincipal& list = openModule(QStringLiteral("1324") + codes);
  // The filter is set before the refresh, so the order is listed whatever its status.
  list.st->setCurrentIndex(list.st->findText(QStringLiteral("0 - Todos")));
  list.atualizarClick();
  selectListedOrder(list, order);
  EXPECT_EQ(list.currentOrderId(), QString::number(order)) << "the order is not listed";
  return list;
}

QVariant WorkflowFixture::shown(TPrincipal& list, qint64 order, const char* column) {
  // The model loads its rows in batches and rowCount() counts only those loaded. Without this loop
  // an order further down would pass for not listed.
  while (list.grade->canFetchMore())
    list.grade->fetchMore();
  const QSqlRecord record = list.grade->record();
  for (int row = 0; row < list.grade->rowCount(); ++row)
    if (list.grade->index(row, record.indexOf(QStringLiteral("id"))).data().toLongLong() == order)
      return list.grade->index(row, record.indexOf(QString::fromLatin1(column))).data();
  return QStringLiteral("<not listed>");
}

QVariant WorkflowFixture::stored(const char* table, qint64 id, const char* column) {
  SqlQuery q = testDb().prepare(
      QStringLiteral("SELECT `%1` FROM `%2` WHERE id = :id").arg(QString::fromLatin1(column), QString::fromLatin1(table)));
  q.bind(QStringLiteral("id"), id).exec();
  // The marker text tells a missing row from a column that is NULL.
  return q.next() ? q.result().value(0) : QVariant(QStringLiteral("<no row>"));
}

int WorkflowFixture::count(const char* table) {
  SqlQuery q = testDb().prepare(QStringLiteral("SELECT COUNT(*) AS n FROM `%1`").arg(QString::fromLatin1(table)));
  q.exec();
  q.next();
  return q.value(QStringLiteral("n")).toInt();
}

std::vector<std::pair<QString, QString>> WorkflowFixture::logRows(qint64 order) {
  SqlQuery q = testDb().prepare(QStringLiteral("SELECT tipo, descricao, usuario FROM log_pedido_venda WHERE documento = :id"));
  q.bind(QStringLiteral("id"), QString::number(order)).exec();
  std::vector<std::pair<QString, QString>> rows;
  while (q.next()) {
    EXPECT_EQ(q.value(QStringLiteral("usuario")).toString(), kUser);
    rows.emplace_back(q.value(QStringLiteral("tipo")).toString(), q.value(QStringLiteral("descricao")).toString());
  }
  return rows;
}

void WorkflowFixture::changeByAnotherUser(qint64 order, const Row& columns) {
  // The connection is opened on first use and found by its name on later calls.
  if (!QSqlDatabase::contains(kOtherSession))
    TestDatabase::instance().openAnotherConnection(kOtherSession);
  update(Db(kOtherSession), order, columns);
}

QStringList WorkflowFixture::questionTitles() const {
  QStringList titles;
  for (const UiEvent& e : ui.events())
    if (e.kind == UiEvent::Kind::Question)
      titles << e.title;
  return titles;
}
