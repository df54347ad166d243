/*
 * Checks that the order list read from kept figures equals the list that sums the rows, whatever
 * another program writes. Each test starts from two orders of one client, sends plain SQL through
 * write on the tests' own connection, and reads orderList and orderListSummingRows on the
 * module's. The statements of a test build on one another, so their order matters. One test writes
 * from four threads at once, and the last drops the triggers and the kept tables to show that
 * orderList then sums by itself.
 */
#include "orders/order_list_result.h"
#include "orders/order_list_sql.h"
#include "tests/support/fixtures.h"
#include "tests/support/services.h"
#include "tests/support/test_database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace {

// Kept without quotes, as the fixtures bind it; the tests that put it into SQL text add the quotes
// themselves.
const QString kClient = QStringLiteral("22333444000155");
// Also the moment from which a receivable counts as overdue: one due on 2024-03-05 is, one due on
// 2024-03-20 is not.
const QDateTime kDay(QDate(2024, 3, 11), QTime(9, 0));

// Two orders of one day; the writes come from another program, in plain SQL, on the
// tests' own connection (on a cluster another node than the module's).
class KeptFigures : public ::testing::Test {
protected:
  // Runs before each test, so both orders start without items, invoices, receivables or commission
  // links.
  void SetUp() override {
    // The kept tables are emptied together with the rows they are figured from; otherwise a total
    // of an earlier test could stand beside rows that no longer exist.
    TestDatabase::instance().empty({"pedido_venda_cabecalho", "pedido_venda_itens", "cliente", "nfe", "receber",
                                    "pedido_venda_pag_comissao", "cliente_associacao", "pedido_venda_totais",
                                    "pedido_venda_totais_receber", "pedido_venda_totais_titulo",
                                    "pedido_venda_totais_nota", "pedido_venda_totais_cliente"});
    insertRow(testDb(), QStringLiteral("cliente"), {{QStringLiteral("cnpjcpf"), kClient}, {QStringLiteral("rs"), QStringLiteral("Um")}});
    // The ids are given, not drawn, because the SQL of the tests names orders 1 and 2 directly.
    for (qint64 id : {1, 2})
      insertOrder(testDb(), {.id = id, .cliente = kClient, .data = kDay});
  }

  // Returns void because ASSERT_TRUE needs it. A refused statement is reported with its text and
  // the server's error, but the assertion leaves only this helper: the calling test goes on.
  static void write(const QString& sql) {
    QSqlQuery q(testDb().connection());
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
  }

  // The default view and the view by commission date of that day's range.
  static std::vector<OrderListFilter> views() {
    // The range runs from 10 to 13 March, so it holds the orders of the 11th as well as the
    // payment that one test dates on the 12th. Account 009 is the one whose receivables the
    // client's own overdue flag passes over.
    OrderListFilter byOrder;
    byOrder.ignoredAccount = QStringLiteral("009");
    byOrder.overdueBefore = kDay;
    byOrder.from = kDay.date().addDays(-1);
    byOrder.to = kDay.date().addDays(2);
    OrderListFilter byCommission = byOrder;
    // Copied from the first view and changed in this one field, so a difference between the two
    // views can come only from the kind of date.
    byCommission.dateKind = ListDate::CommissionDate;
    return {byOrder, byCommission};
  }
};

// Reads the query to its end. Two results are equal only if they have the same rows in the same
// order, with the same values column by column.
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

// Walks the list from its start to the order asked for, so each call needs a freshly run query.
QVariant figure(QSqlQuery list, qint64 order, const char* column) {
  while (list.next())
    if (list.value(QStringLiteral("id")).toLongLong() == order)
      return list.value(QString::fromLatin1(column));
  // A text instead of a null, so that an order missing from the list cannot pass where a null
  // figure is expected.
  return QStringLiteral("not listed");
}

// Each write of another program is in the next list, which lists as the sums of the rows do.
TEST_F(KeptFigures, EveryWriteOfAnotherProgramIsInTheNextList) {
  // Without kept figures orderList sums the rows too, and the comparison below would set the
  // summing against itself.
  ASSERT_TRUE(figuresKept(moduleTestDb()));
  const QString client = QStringLiteral("'%1'").arg(kClient);
  // The statements are cumulative. The item of 30, for example, enters under order 1 and is moved
  // to order 2 by the next statement, so the later DELETE of the items of order 1 leaves it alone.
  // Moving or removing a statement changes what those after it find.
  const char* const writes[] = {
      "INSERT INTO pedido_venda_itens (codigocabecalho, qtdautorizada, valorautorizado, descontoitemautorizado,"
      " comissao) VALUES (1, 2, 50, 10, 5)",
      "INSERT INTO pedido_venda_itens (codigocabecalho, qtdautorizada, valorautorizado) VALUES (1, NULL, 30)",
      "UPDATE pedido_venda_itens SET codigocabecalho = 2 WHERE valorautorizado = 30",
      "INSERT INTO nfe (pedido, cliente, nota, serie, nprot) VALUES (1, %1, 10, 1, '1'), (1, %1, 10, 1, '1')",
      "INSERT INTO receber (cliente, status, valor, nota, serie, planodeconta, datavencimento) VALUES"
      " (%1, 'A', 100, 10, 1, '001', '2024-03-01'), (%1, 'A', 40, 10, 1, '009', '2024-03-01'),"
      " (%1, 'A', 7, 10, 1, NULL, '2024-03-01')",
      "UPDATE receber SET status = 'B', valorpago = valor, datapagamento = '2024-03-12 10:00' WHERE valor = 100",
      "UPDATE nfe SET pedido = 2 ORDER BY codigo DESC LIMIT 1",
      "UPDATE receber SET planodeconta = '002' WHERE valor = 40",
      "INSERT INTO pedido_venda_pag_comissao (codigopedido, codigopagar) VALUES (1, 'P1'), (1, 'P2')",
      "DELETE FROM pedido_venda_pag_comissao WHERE codigopagar = 'P1'",
      "UPDATE nfe SET nota = 11 WHERE pedido = 2",
      // Invoices: a second one, a cancelled one, a new issue date; rows of no order.
      "INSERT INTO nfe (pedido, cliente, nota, serie, nprot, dataemissao) VALUES (1, %1, 12, 1, '1', '2024-03-11 10:00')",
      "UPDATE nfe SET protcanc = '9' WHERE nota = 10",
      "UPDATE nfe SET dataemissao = '2024-03-12 08:00' WHERE nota = 12",
      "UPDATE nfe SET protcanc = NULL WHERE nota = 10",
      "DELETE FROM nfe WHERE nota = 12",
      "INSERT INTO nfe (pedido, cliente, nota, serie, nprot) VALUES (NULL, %1, 13, 1, '1')",
      "INSERT INTO receber (cliente, status, valor, nota, serie, planodeconta) VALUES (%1, 'A', 3, 13, 1, '001')",
      "INSERT INTO pedido_venda_itens (codigocabecalho, qtdautorizada, valorautorizado) VALUES (NULL, 1, 1)",
      "INSERT INTO pedido_venda_pag_comissao (codigopedido, codigopagar) VALUES (NULL, 'P9')",
      "DELETE FROM receber WHERE valor = 40",
      "UPDATE receber SET planodeconta = '009' WHERE valor = 100",  // the order's one account, ignored
      "UPDATE receber SET planodeconta = '001' WHERE valor = 100",
      "DELETE FROM pedido_venda_itens WHERE codigocabecalho = 1",
      // The overdue flag: the client's own receivables off the ignored account, then an
      // associate's on any account, an unregistered associate's not at all.
      "INSERT INTO receber (cliente, status, valor, planodeconta, datavencimento) VALUES"
      " (%1, 'A', 5, '009', '2024-03-01'), (%1, 'A', 6, NULL, '2024-03-02'), (%1, 'A', 8, '001', '2024-03-20')",
      "UPDATE receber SET datavencimento = '2024-03-05' WHERE valor = 8",
      "UPDATE receber SET status = 'B' WHERE valor = 8",
      "INSERT INTO cliente_associacao (associado1, associado2) VALUES (%1, '11222333000144'), ('55666777000188', %1)",
      "UPDATE receber SET cliente = '11222333000144' WHERE valor = 5",
      "INSERT INTO cliente (cnpjcpf, rs) VALUES ('11222333000144', 'Dois')",
      "UPDATE receber SET cliente = '55666777000188', planodeconta = '001' WHERE valor = 5",
      "INSERT INTO cliente (cnpjcpf, rs) VALUES ('55666777000188', 'Tres')",
      "UPDATE receber SET datavencimento = NULL WHERE valor = 5",
      "UPDATE receber SET cliente = '55666777000188' WHERE valor = 6",
      "DELETE FROM receber WHERE valor = 6",
      // The clients: their columns, their keys, their associations.
      "UPDATE cliente SET rs = 'Um novo', estado = 'SP' WHERE cnpjcpf = %1",
      "UPDATE cliente SET cnpjcpf = '22333444000100' WHERE cnpjcpf = %1",
      "UPDATE cliente SET cnpjcpf = %1 WHERE cnpjcpf = '22333444000100'",
      "UPDATE cliente_associacao SET associado1 = '55666777000188' WHERE associado2 = '11222333000144'",
      "DELETE FROM cliente_associacao WHERE associado2 = %1",
      "DELETE FROM cliente WHERE cnpjcpf = '11222333000144'",
      "DELETE FROM cliente WHERE cnpjcpf = %1",
      "INSERT INTO cliente (cnpjcpf, rs) VALUES (%1, 'Um')",
  };
  for (const char* sql : writes) {
    SCOPED_TRACE(sql);
    // replace fills each %1 of a statement and leaves a statement without one as it is, where arg
    // would warn about the missing place.
    write(QString::fromLatin1(sql).replace(QStringLiteral("%1"), client));
    // Compared after each write and not once at the end: two errors that cancel out would
    // otherwise go unseen, and the trace names the statement that broke the figures.
    for (const OrderListFilter& f : views())
      EXPECT_EQ(rowsOf(orderList(moduleTestDb(), f)), rowsOf(orderListSummingRows(moduleTestDb(), f)))
          << int(f.dateKind);
  }
  // Has to be a copy, since front refers into a temporary vector that is gone when the statement
  // ends.
  const OrderListFilter byOrder = views().front();
  // The DELETE took the items of order 1, and a sum over no rows is null, not zero. Order 2 still
  // has the item of 30 that was moved to it.
  EXPECT_TRUE(figure(orderList(moduleTestDb(), byOrder), 1, "totproduto").isNull());
  EXPECT_DOUBLE_EQ(figure(orderList(moduleTestDb(), byOrder), 2, "totproduto").toDouble(), 0.0);  // a null quantity
  // The receivable of 100 was paid in full. Its invoice 10 was cancelled and restored, and its
  // account went to 009 and back to 001, so the whole amount must have come back.
  EXPECT_DOUBLE_EQ(figure(orderList(moduleTestDb(), byOrder), 1, "valortotalbaixado").toDouble(), 100.0);
  // Two commission links were written, P1 and P2, and P1 was deleted. The link written without an
  // order must not count here.
  EXPECT_EQ(figure(orderList(moduleTestDb(), byOrder), 1, "pagar").toInt(), 1);
}

// The flags the writes above go through, each read from the kept due dates.
TEST_F(KeptFigures, TheOverdueFlagFollowsTheDueDatesOfEveryWrite) {
  const QString client = QStringLiteral("'%1'").arg(kClient);
  // Each statement is paired with the flag order 1 must show right after it. The receivable of 8
  // shows the pattern: due on 20 March it gives no flag, moved to 5 March it gives X, and paid it
  // gives none again.
  const struct {
    const char* sql;
    const char* flag;
  } writes[] = {
      {"INSERT INTO receber (cliente, status, valor, planodeconta, datavencimento) VALUES"
       " (%1, 'A', 5, '009', '2024-03-01'), (%1, 'A', 8, '001', '2024-03-20')", ""},  // ignored account; not yet due
      {"UPDATE receber SET datavencimento = '2024-03-05' WHERE valor = 8", "X"},
      {"UPDATE receber SET status = 'B' WHERE valor = 8", ""},
      {"INSERT INTO cliente_associacao (associado1, associado2) VALUES ('11222333000144', %1)", ""},
      {"UPDATE receber SET cliente = '11222333000144' WHERE valor = 5", ""},  // not registered
      {"INSERT INTO cliente (cnpjcpf, rs) VALUES ('11222333000144', 'Dois')", "X"},
      {"DELETE FROM receber WHERE valor = 5", ""},
      {"INSERT INTO receber (cliente, status, valor, planodeconta, datavencimento) VALUES"
       " ('11222333000144', 'A', 4, NULL, '2024-03-01')", "X"},  // an associate's, on no account
      {"UPDATE cliente SET cnpjcpf = '11222333000145' WHERE cnpjcpf = '11222333000144'", ""},
      {"UPDATE cliente SET cnpjcpf = '11222333000144' WHERE cnpjcpf = '11222333000145'", "X"},
      {"DELETE FROM cliente_associacao", ""},
      // The earliest due date on the ignored account, the next on another.
      {"INSERT INTO receber (cliente, status, valor, planodeconta, datavencimento) VALUES"
       " (%1, 'A', 9, '009', '2024-02-01'), (%1, 'A', 10, '001', '2024-03-20')", ""},
      {"UPDATE receber SET datavencimento = '2024-03-08' WHERE valor = 10", "X"},
      {"UPDATE receber SET planodeconta = '009' WHERE valor = 10", ""},
  };
  for (const auto& [sql, flag] : writes) {
    SCOPED_TRACE(sql);
    write(QString::fromLatin1(sql).replace(QStringLiteral("%1"), client));
    // toString makes a null flag an empty text, so "" accepts either form, while an order missing
    // from the list still fails.
    EXPECT_EQ(figure(orderList(moduleTestDb(), views().front()), 1, "cr").toString(), QLatin1String(flag));
  }
}

// Programs that write, each on its connection and at once, receivables of one invoice of an
// order, of the client and of its associate, and items of another order, each row by its
// key: none loses to a deadlock, and the list then shows what the rows sum to.
TEST_F(KeptFigures, WritersOfOneClientAndOneOrderAtOnceNeitherDeadlockNorLoseAFigure) {
  const QString associate = QStringLiteral("11222333000144");
  write(QStringLiteral("INSERT INTO cliente (cnpjcpf, rs) VALUES ('%1', 'Dois')").arg(associate));
  write(QStringLiteral("INSERT INTO cliente_associacao (associado1, associado2) VALUES ('%1', '%2')").arg(kClient, associate));
  // Invoice 30 belongs to order 1. The receivables of all the writers carry its number and series,
  // which makes them meet on the same figures.
  write(QStringLiteral("INSERT INTO nfe (pedido, cliente, nota, serie, nprot) VALUES (1, '%1', 30, 1, '1')").arg(kClient));
  // Guards failures, the one object that the writers change in common.
  std::mutex guard;
  QStringList failures;
  std::vector<std::thread> writers;
  // Four writers of 20 rounds each insert 80 receivables and 80 items, and pay 28 of the
  // receivables. The number w is captured by value because the loop moves on while the thread
  // runs; what is captured by reference outlives the threads, which are joined below.
  for (int w = 0; w < 4; ++w)
    writers.emplace_back([&, w] {
      const QString name = QStringLiteral("writer%1").arg(w);
      {
        // Opened inside the thread under a name of its own, since Qt lets a connection be used
        // only by the thread that created it.
        QSqlDatabase connection = connectToDatabase(name, TestDatabase::instance().name(), mariaDbServer());
        // Writers 0 and 2 write for the client, 1 and 3 for the associate, so each of the two has
        // a pair of writers competing for its figures.
        const QString client = w % 2 ? associate : kClient;
        for (int i = 0; i < 20; ++i) {
          // Writer 2 in round 4, for example, inserts a receivable of 3 on account 002, due on
          // 2024-03-05, and an item of 204 for order 2. No writer uses the ignored account 009.
          QStringList statements = {
              QStringLiteral("INSERT INTO receber (cliente, status, valor, nota, serie, planodeconta, datavencimento)"
                             " VALUES ('%1', 'A', %2, 30, 1, '00%3', '2024-03-%4')")
                  .arg(client).arg(w + 1).arg(w % 3).arg(1 + i, 2, 10, QChar(u'0')),
              QStringLiteral("INSERT INTO pedido_venda_itens (codigocabecalho, qtdautorizada, valorautorizado, comissao)"
                             " VALUES (2, 1, %1, 3)").arg(w * 100 + i)};
          // Placed between the two inserts because LAST_INSERT_ID answers for the connection's
          // latest insert: after the item it would give the item's key. Inserts of other
          // connections do not change it. Rounds 0, 3, 6 and so on to 18 are paid, seven for each
          // writer.
          if (i % 3 == 0)  // paid at once, by its key
            statements.insert(1, QStringLiteral("UPDATE receber SET status = 'B', valorpago = valor,"
                                                " datapagamento = '2024-03-11 10:00' WHERE id = LAST_INSERT_ID()"));
          for (const QString& sql : statements) {
            QSqlQuery q(connection);
            // Nothing is tried again, so a statement chosen as a deadlock's victim ends up in
            // failures.
            if (!q.exec(sql)) {
              const std::lock_guard lock(guard);
              failures << q.lastError().text();
            }
          }
        }
      }
      // Comes after the inner block, when the connection object and its queries are gone; Qt warns
      // and leaves queries unusable if a connection is removed while in use.
      QSqlDatabase::removeDatabase(name);
    });
  // Once joined, no thread touches failures any more, so it is read below without the lock.
  for (std::thread& writer : writers)
    writer.join();
  EXPECT_EQ(failures, QStringList());
  for (const OrderListFilter& f : views())
    EXPECT_EQ(rowsOf(orderList(moduleTestDb(), f)), rowsOf(orderListSummingRows(moduleTestDb(), f))) << int(f.dateKind);
  // Writer 0, for one, leaves its receivable of round 1 unpaid; it is due on 2 March, before the
  // 11th.
  EXPECT_EQ(figure(orderList(moduleTestDb(), views().front()), 1, "cr").toString(), QStringLiteral("X"));
}

// A database the upgrade never ran on lists the same, summing the rows.
TEST_F(KeptFigures, WithoutTheUpgradeTheListSumsTheRows) {
  const QString client = QStringLiteral("'%1'").arg(kClient);
  for (const char* sql :
       {"INSERT INTO pedido_venda_itens (codigocabecalho, qtdautorizada, valorautorizado, comissao) VALUES (1, 3, 10, 2)",
        "INSERT INTO nfe (pedido, cliente, nota, serie, nprot) VALUES (2, %1, 20, 1, '1')",
        "INSERT INTO receber (cliente, status, valor, valorpago, nota, serie, planodeconta, datapagamento) VALUES"
        " (%1, 'B', 80, 80, 20, 1, '001', '2024-03-11 15:00')",
        "INSERT INTO pedido_venda_pag_comissao (codigopedido, codigopagar) VALUES (2, 'P1')"})
    write(QString::fromLatin1(sql).replace(QStringLiteral("%1"), client));
  // Read while the triggers and tables are still there; these are the results the summed lists
  // must repeat at the end.
  std::vector<std::vector<QVariantList>> kept;
  for (const OrderListFilter& f : views())
    kept.push_back(rowsOf(orderList(moduleTestDb(), f)));

  QSqlQuery triggers(testDb().connection());
  ASSERT_TRUE(triggers.exec(QStringLiteral("SELECT TRIGGER_NAME FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = DATABASE()")));
  QStringList names;
  // All names are collected before the first DROP, because write uses the same connection as this
  // query.
  while (triggers.next())
    names << triggers.value(0).toString();
  for (const QString& name : names)
    write(QStringLiteral("DROP TRIGGER `%1`").arg(name));
  // A database upgraded before the due dates were kept lists by summing too.
  for (const char* table : {"pedido_venda_totais_cliente", "pedido_venda_totais_nota", "pedido_venda_totais_titulo",
                            "pedido_venda_totais", "pedido_venda_totais_receber"}) {
    // The kept figures must count as missing from the first table dropped onwards, even though the
    // other four still exist: a partial set is not enough.
    write(QStringLiteral("DROP TABLE %1").arg(QString::fromLatin1(table)));
    ASSERT_FALSE(figuresKept(moduleTestDb())) << table;
  }
  // views builds its filters in the same order at each call, so index i pairs a filter with the
  // rows kept for it.
  for (size_t i = 0; i < views().size(); ++i)
    EXPECT_EQ(rowsOf(orderList(moduleTestDb(), views()[i])), kept[i]) << i;
  // Also shows that the comparison was not between empty lists. Order 1 has an item but no paid
  // receivable, so the view by commission date leaves it out.
  EXPECT_EQ(kept[1].size(), 1U);  // order 2, paid that day
}

}  // namespace
