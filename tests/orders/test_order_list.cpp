/*
 * Drives the order list window end to end against a real test database: rows are inserted, the
 * window is opened, filters are set through its widgets, and the resulting grid model, files,
 * messages and tables are checked. The tests on the window share one fixture, which freezes the
 * clock on a Monday and empties the tables first, so dates are written relative to that day. Order
 * matters: orders go in before the window opens, because opening cancels stale ones and lists the
 * rest, while later changes show only after a refresh. Scripted answers to dialogs are registered
 * before the click that raises them. The last test calls the date and text rules directly, without
 * window or database.
 */
#include "orders/order_list_delegate.h"
#include "orders/order_list_rules.h"
#include "orders/order_list_sql.h"
#include "orders/principal.h"
#include "reports/relmais.h"
#include "shared/ui/data_grid.h"
#include "shared/ui/log/log.h"
#include "shared/ui/lookup/pesquisacliente.h"
#include "shared/ui/lookup/pesquisafornecedor.h"
#include "shared/ui/window_registry.h"
#include "tests/support/files.h"
#include "tests/support/fixtures.h"
#include "tests/support/module_fixture.h"
#include "tests/support/test_database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Owner of the orders built from kListed, and the tax number that open() is given to test the
// restricted view.
const QString kRep = QStringLiteral("11222333000181");
// Given to orders that must disappear once the list is restricted to kRep.
const QString kOtherRep = QStringLiteral("11444777000161");

// 2024-03-18 is a Monday.
const QDate kMonday(2024, 3, 18);

// The list's orders: the representative's, planned to ship long after the list's dates.
const Row kListed = {{QStringLiteral("representacao"), kRep},
                     {QStringLiteral("data_prog_embarque"), QDate(2030, 1, 1).startOfDay()}};

// An order whose client has no row here is left out of the list, so a test needs this call before
// it can expect its orders to appear.
void addClient(const QString& cnpj, const QString& name) {
  insertRow(testDb(), QStringLiteral("cliente"),
            {{QStringLiteral("cnpjcpf"), cnpj}, {QStringLiteral("rs"), name}, {QStringLiteral("estado"), QStringLiteral("SP")}});
}

const QDateTime kIssued = QDate(2024, 3, 1).startOfDay();

// The database instance is shared between tests, so a row left in one of these tables would change
// what a later test lists or sums. A test that starts to write to another table should add it
// here.
void emptyAll() {
  TestDatabase::instance().empty({"pedido_venda_cabecalho", "pedido_venda_itens", "cliente", "nfe", "receber",
                                  "pedido_venda_pag_comissao", "cliente_associacao", "ligafornecedorcli",
                                  "fornecedor", "mconfig", "log_pedido_venda"});
}

class OrderList : public ModuleFixture {
protected:
  // With the clock fixed at 09:00 on Monday, the default period runs from 17 February to 19 March
  // 2024 and the grace days are those of a Monday, whatever day the tests really run.
  OrderList() : ModuleFixture(QDateTime(kMonday, QTime(9, 0))) {}

  // Emptying before each test rather than after it means that rows left behind by an aborted test
  // do no harm.
  void SetUp() override {
    ModuleFixture::SetUp();
    emptyAll();
  }

  // An empty tipo opens the list unrestricted, and a representative's number locks it to his own
  // orders. Opening also cancels orders whose planned shipment is too far back, which is why
  // kListed plans its shipments for 2030.
  TPrincipal& open(const QString& tipo = QString()) { return openModule(QStringLiteral("1324"), tipo); }

  // Returns the ids in grid order and keeps repeats, so an order with two valid invoices appears
  // twice, as in {1, 2, 2}.
  static QList<int> listedIds(TPrincipal& w) {
    QList<int> ids;
    // The model may load its rows in batches and rowCount() counts only those already loaded, so a
    // long list would look cut short without this loop.
    while (w.grade->canFetchMore())
      w.grade->fetchMore();
    const int column = w.grade->record().indexOf(QStringLiteral("id"));
    for (int row = 0; row < w.grade->rowCount(); ++row)
      ids << w.grade->index(row, column).data().toInt();
    return ids;
  }

  // A column name that the record lacks gives index -1 and so a null value, which looks the same
  // as a database null. Spell the name exactly, above all where a test expects isNull().
  static QVariant cell(TPrincipal& w, int row, const char* column) {
    return w.grade->index(row, w.grade->record().indexOf(QString::fromLatin1(column))).data();
  }

  // The assertion needs a function returning void and leaves only this helper: on a missing text
  // the calling test goes on with the combo's earlier choice, though it is already marked as
  // failed.
  static void pick(QComboBox* combo, const QString& text) {
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setCurrentIndex(index);
  }
};

// Each joined table gets rows that must count and rows that must not, so a join that multiplies
// rows or matches too widely changes a figure. Order 1 carries the sums, order 2 the invoice rows,
// and order 3 the missing client.
TEST_F(OrderList, FiguresOfEachJoin) {
  const QString c1 = QStringLiteral("22333444000155"), c2 = QStringLiteral("33444555000166");
  addClient(c1, QStringLiteral("Cliente Um"));
  addClient(c2, QStringLiteral("Cliente Dois"));
  // Entry 153 names the account whose receivables are left out of an order's totals.
  insertConfig(testDb(), 153, QStringLiteral("009.009"));
  insertOrder(testDb(), {.id = 1, .cliente = c1, .status = QStringLiteral("N"),
                         .data = kMonday.addDays(-3).startOfDay(), .more = kListed});
  insertInvoice(testDb(), {.pedido = 1, .cliente = c1, .nota = 10, .dataemissao = kIssued,
                           .nprot = QStringLiteral("135240000001")});
  // A rejected first attempt under the same number: its receivables count once.
  insertInvoice(testDb(), {.pedido = 1, .cliente = c1, .nota = 10, .dataemissao = kIssued});
  // For order 1 only the first row stays open, giving 100, and the two paid rows give 70 + 30 =
  // 100. The amounts of the other rows are chosen so that letting one in shows at once: the
  // ignored account would make the open total 150, the other client 5100.
  const struct {
    QString client;
    const char* status;
    double valor, pago;
    QDate due;
    const char* account;
    QDate paid;
  } receivables[] = {
      {c1, "A", 100, 0, kMonday.addDays(20), "001.001", {}},
      {c1, "A", 50, 0, kMonday.addDays(20), "009.009", {}},  // ignored account
      {c1, "B", 70, 70, kMonday, "001.001", QDate(2024, 3, 10)},
      {c1, "B", 30, 30, kMonday, "001.001", QDate(2024, 3, 15)},
      {c1, "C", 999, 0, kMonday, "001.001", {}},                // cancelled
      {c2, "A", 5000, 0, kMonday.addDays(20), "001.001", {}},  // same number, other client
  };
  // A missing payment date is stored as null, not as an invalid date, so unpaid rows cannot take
  // part in the search for the latest payment.
  for (const auto& r : receivables)
    insertReceivable(testDb(), {.cliente = r.client, .status = QString::fromLatin1(r.status), .valor = r.valor,
                                .valorpago = r.pago, .nota = 10, .serie = 1, .datavencimento = r.due.startOfDay(),
                                .datapagamento = r.paid.isValid() ? QVariant(r.paid.startOfDay()) : QVariant(),
                                .planodeconta = QString::fromLatin1(r.account)});
  // This line gives both figures: 2 × 100 = 200 for the products, and 10% of 200 − 10 = 190, that
  // is 19, for the commission. The discount is taken once for the line, not per unit, and lowers
  // the commission base but not the product total.
  insertOrderItem(testDb(), {.order = 1, .qtdautorizada = 2.0, .valorautorizado = 100.0,
                             .descontoitemautorizado = 10.0, .comissao = 10.0});
  // A bonus item stays out of the product total, which would otherwise be 210.
  insertOrderItem(testDb(), {.order = 1, .tipocfop = QStringLiteral("Bonificação"), .qtdautorizada = 1.0,
                             .valorautorizado = 10.0, .comissao = 0.0});
  // Two payable rows for one order must come out as a count of 2 in a single list row. Joined row
  // by row they would double the order and its sums.
  for (int i = 0; i < 2; ++i)
    insertRow(testDb(), QStringLiteral("pedido_venda_pag_comissao"),
              {{QStringLiteral("codigopedido"), 1}, {QStringLiteral("codigopagar"), QStringLiteral("C1-%1").arg(i)}});
  // Two authorised invoices give two rows; a cancelled one, one without protocol and a
  // repeated invoice row none.
  insertOrder(testDb(), {.id = 2, .cliente = c1, .status = QStringLiteral("N"),
                         .data = kMonday.addDays(-2).startOfDay(), .more = kListed});
  // Empty strings in the tuples become database nulls here. Of the five rows, 20 is listed once
  // despite its repeat, 21 is listed, 22 drops out for its cancellation and 23 for its missing
  // protocol.
  for (const auto& [nota, nprot, protcanc] :
       {std::tuple{20, "1352", ""}, {20, "1352", ""}, {21, "1353", ""}, {22, "1354", "cancelada"}, {23, "", ""}})
    insertInvoice(testDb(), {.pedido = 2, .cliente = c1, .nota = nota, .dataemissao = kIssued,
                             .nprot = *nprot ? QVariant(QString::fromLatin1(nprot)) : QVariant(),
                             .protcanc = *protcanc ? QVariant(QString::fromLatin1(protcanc)) : QVariant()});
  insertOrder(testDb(), {.id = 3, .cliente = QStringLiteral("99999999000199"), .status = QStringLiteral("N"),
                         .data = kMonday.addDays(-1).startOfDay(), .more = kListed});  // client not registered

  TPrincipal& w = open();
  // These orders have status N, which the default choice of typed orders would hide.
  pick(w.st, QStringLiteral("0 - Todos"));
  pick(w.Ordem, QStringLiteral("nota"));
  w.atualizarClick();
  // Order 3 is absent because its client is not registered, and order 2 takes two rows, one for
  // each valid invoice.
  ASSERT_EQ(listedIds(w), (QList<int>{1, 2, 2}));
  EXPECT_DOUBLE_EQ(cell(w, 0, "valortotalemaberto").toDouble(), 100.0);
  EXPECT_DOUBLE_EQ(cell(w, 0, "valortotalbaixado").toDouble(), 100.0);
  // The commission date is the later of the two payments, 10 and 15 March.
  EXPECT_EQ(cell(w, 0, "comissaoapurada").toDate(), QDate(2024, 3, 15));
  EXPECT_DOUBLE_EQ(cell(w, 0, "totproduto").toDouble(), 200.0);
  // 19 / 200 is the effective rate of 9.5% after the discount, applied to the product total of
  // 200.
  EXPECT_DOUBLE_EQ(cell(w, 0, "valorcomissao").toDouble(), 19.0 / 200.0 * 200.0);
  EXPECT_EQ(cell(w, 0, "pagar").toInt(), 2);
  EXPECT_EQ(cell(w, 0, "rs").toString(), QStringLiteral("Cliente Um"));
  EXPECT_EQ(cell(w, 0, "nota").toInt(), 10);
  EXPECT_EQ(cell(w, 1, "nota").toInt(), 20);
  EXPECT_EQ(cell(w, 2, "nota").toInt(), 21);
  // Without receivables or payable rows the joined figures stay null rather than zero, so code
  // that reads them has to cope with nulls.
  EXPECT_TRUE(cell(w, 1, "valortotalemaberto").isNull());
  EXPECT_TRUE(cell(w, 1, "pagar").isNull());
  // A null money value is drawn as zero.
  EXPECT_EQ(orderListCellText(w.grade->index(1, w.grade->record().indexOf(QStringLiteral("totproduto")))),
            QStringLiteral("        0,00"));
  EXPECT_EQ(w.grade->record().count(), orderListColumns().size());
  // The query's columns must keep the names and the order of orderListColumns(), so a column added
  // to one has to be added to the other at the same place.
  for (int i = 0; i < w.grade->record().count(); ++i)
    EXPECT_EQ(w.grade->record().fieldName(i), orderListColumns().at(i));

  // Ordered by id, the invoices are read apart from the header rows, and list the same.
  pick(w.Ordem, QString());
  // This ordering takes a different route to the invoices, so the same rows and the same order of
  // notes are checked again.
  w.atualizarClick();
  ASSERT_EQ(listedIds(w), (QList<int>{1, 2, 2}));
  EXPECT_EQ(cell(w, 1, "nota").toInt(), 20);
  EXPECT_EQ(cell(w, 2, "nota").toInt(), 21);
}

// A receivable is overdue when it fell due no later than today minus the grace days. On Monday the
// 18th, 3 days lead back to Friday the 15th, so the 15th is flagged and the 16th is not. On Sunday
// 2 days lead to the same Friday, and on Tuesday 1 day leads to Monday.
TEST_F(OrderList, OverdueFlagFollowsTheGraceDaysAndTheClientGroup) {
  const QString own = QStringLiteral("22333444000155"), partner = QStringLiteral("33444555000166");
  addClient(own, QStringLiteral("Dono"));
  addClient(partner, QStringLiteral("Associado"));
  // The exemption of this account covers the order's own client only: the last case shows an
  // associated client's receivable on it still raising the flag.
  insertConfig(testDb(), 153, QStringLiteral("009.009"));
  insertOrder(testDb(), {.id = 1, .cliente = own, .data = kMonday.addDays(-1).startOfDay(), .more = kListed});
  const struct {
    const char* what;
    QDate today;
    QString client;
    QDate due;
    QString account;
    bool overdue;
  } cases[] = {
      {"Monday: due Friday", kMonday, own, QDate(2024, 3, 15), "001.001", true},
      {"Monday: due Saturday", kMonday, own, QDate(2024, 3, 16), "001.001", false},
      {"Tuesday: due Monday", kMonday.addDays(1), own, kMonday, "001.001", true},
      {"Tuesday: due today", kMonday.addDays(1), own, kMonday.addDays(1), "001.001", false},
      {"Sunday: due Friday", kMonday.addDays(-1), own, QDate(2024, 3, 15), "001.001", true},
      {"Sunday: due Saturday", kMonday.addDays(-1), own, QDate(2024, 3, 16), "001.001", false},
      {"own receivable on the ignored account", kMonday, own, QDate(2024, 3, 1), "009.009", false},
      {"associated client's on the ignored account", kMonday, partner, QDate(2024, 3, 1), "009.009", true},
  };
  // One window serves all the cases, so each refresh has to read the clock, the association and
  // the receivables anew.
  TPrincipal& w = open();
  // The association read from either side.
  for (const auto& [first, second] : {std::pair{partner, own}, std::pair{own, partner}}) {
    // Clearing the table leaves the pair stored in one direction at a time. With both present, a
    // lookup that reads only one side would still pass.
    TestDatabase::instance().empty({"cliente_associacao"});
    insertRow(testDb(), QStringLiteral("cliente_associacao"),
              {{QStringLiteral("associado1"), first}, {QStringLiteral("associado2"), second}});
    for (const auto& c : cases) {
      // Exactly one receivable exists per case, so the flag can come from nothing else.
      TestDatabase::instance().empty({"receber"});
      insertReceivable(testDb(), {.cliente = c.client, .status = QStringLiteral("A"), .valor = 10.0, .valorpago = 0.0,
                                  .serie = 1, .datavencimento = c.due.startOfDay(), .planodeconta = c.account});
      // At half past midnight the day has only just changed, so the flag must follow calendar
      // days: on Tuesday a receivable due Monday is already overdue, 24.5 hours after its due
      // midnight.
      clock.set(QDateTime(c.today, QTime(0, 30)));
      w.atualizarClick();
      ASSERT_EQ(listedIds(w), QList<int>{1}) << c.what;
      EXPECT_EQ(cell(w, 0, "cr").toString(), c.overdue ? QStringLiteral("X") : QString())
          << c.what << ", associado1 " << qPrintable(first);
    }
  }
}

// Four orders are laid out so that each filter picks a different set. Orders 1 to 3 lie in the
// default period, and order 4, dated 40 days back, is reached only through its invoice, shipment
// or commission date.
TEST_F(OrderList, EachFilterAndTheRepresentativeRestriction) {
  const QString a = QStringLiteral("22333444000155"), b = QStringLiteral("33444555000166"),
                partner = QStringLiteral("44555666000177");
  addClient(a, QStringLiteral("Alfa"));
  addClient(b, QStringLiteral("Beta"));
  addClient(partner, QStringLiteral("Parceiro de Alfa"));
  // Orders of clients a and partner are listed together when either is typed as the filter.
  insertRow(testDb(), QStringLiteral("cliente_associacao"),
            {{QStringLiteral("associado1"), a}, {QStringLiteral("associado2"), partner}});
  // This link makes a the representative's own client. Client b has none, so a restricted user
  // cannot look it up.
  insertRow(testDb(), QStringLiteral("ligafornecedorcli"), {{QStringLiteral("forne"), kRep}, {QStringLiteral("cli"), a}});
  insertRow(testDb(), QStringLiteral("fornecedor"), {{QStringLiteral("cnpjcpf"), kRep}, {QStringLiteral("rs"), QStringLiteral("Rep Um")}});
  insertOrder(testDb(), {.id = 1, .cliente = a, .data = kMonday.addDays(-1).startOfDay(),
                         .more = merged(kListed, {{QStringLiteral("comcertificacao"), QStringLiteral("X")}})});
  // The second argument of merged() replaces the values of kListed that have the same key, so this
  // order belongs to the other representative.
  insertOrder(testDb(), {.id = 2, .cliente = b, .status = QStringLiteral("A"), .data = kMonday.addDays(-2).startOfDay(),
                         .more = merged(kListed, {{QStringLiteral("representacao"), kOtherRep}})});
  insertOrder(testDb(), {.id = 3, .cliente = partner, .data = kMonday.addDays(-3).startOfDay(),
                         .more = merged(kListed, {{QStringLiteral("representacao"), kOtherRep}})});
  insertOrder(testDb(), {.id = 4, .cliente = a, .status = QStringLiteral("N"),
                         .data = kMonday.addDays(-40).startOfDay(),
                         .more = merged(kListed,
                                        {{QStringLiteral("data_prog_embarque"), kMonday.addDays(-5).startOfDay()}})});
  // Issued 4 days ago, inside the default period, so choosing the issue date brings order 4 back
  // although its order date is too old.
  insertInvoice(testDb(), {.pedido = 4, .cliente = a, .nota = 77, .dataemissao = kMonday.addDays(-4).startOfDay(),
                           .nprot = QStringLiteral("1")});
  // Paid in full yesterday: it satisfies the commission date and the fully received filter, and
  // leaves the open balance case empty.
  insertReceivable(testDb(), {.cliente = a, .status = QStringLiteral("B"), .valor = 10.0, .valorpago = 10.0, .nota = 77,
                              .serie = 1, .datavencimento = kMonday.startOfDay(),
                              .datapagamento = kMonday.addDays(-1).startOfDay(),
                              .planodeconta = QStringLiteral("001")});
  insertOrderItem(testDb(), {.order = 2, .tipocfop = QStringLiteral("Remessa")});

  // The set function changes the widgets of a freshly opened window, and ids is the expected
  // result in ascending order.
  struct Case {
    const char* what;
    std::function<void(TPrincipal&)> set;
    QList<int> ids;
  };
  const Case cases[] = {
      {"default: typed orders of the last 30 days", [](TPrincipal&) {}, {1, 3}},
      {"every status", [](TPrincipal& w) { pick(w.st, QStringLiteral("0 - Todos")); }, {1, 2, 3}},
      {"status A", [](TPrincipal& w) { pick(w.st, QStringLiteral("A - Aprovado")); }, {2}},
      {"representative", [](TPrincipal& w) { pick(w.st, QStringLiteral("0 - Todos")); w.fornecedor->setText(QStringLiteral(" 11444777000161 ")); }, {2, 3}},
      {"client with its associated client", [&](TPrincipal& w) { pick(w.st, QStringLiteral("0 - Todos")); w.cliente->setText(a); }, {1, 3}},
      {"associated client finds the typed one", [&](TPrincipal& w) { pick(w.st, QStringLiteral("0 - Todos")); w.cliente->setText(partner); }, {1, 3}},
      {"unknown client: no client filter", [](TPrincipal& w) { pick(w.st, QStringLiteral("0 - Todos")); w.cliente->setText(QStringLiteral("000")); }, {1, 2, 3}},
      {"order number", [](TPrincipal& w) { pick(w.st, QStringLiteral("0 - Todos")); w.numped->setText(QStringLiteral(" 2 ")); }, {2}},
      {"certificate", [](TPrincipal& w) { pick(w.st, QStringLiteral("0 - Todos")); w.comcertificacao->setChecked(true); }, {1}},
      {"movement type", [](TPrincipal& w) { pick(w.st, QStringLiteral("0 - Todos")); pick(w.tipoitem, QStringLiteral("Remessa")); }, {2}},
      {"invoice number and its issue date",
       [](TPrincipal& w) { pick(w.st, QStringLiteral("0 - Todos")); pick(w.tipodata, QStringLiteral("Emissão nota")); w.Nota->setText(QStringLiteral("77")); }, {4}},
      {"planned shipment date",
       [](TPrincipal& w) { pick(w.st, QStringLiteral("0 - Todos")); pick(w.tipodata, QStringLiteral("Data programação embarque")); w.di->setDate(kMonday.addDays(-5)); w.df->setDate(kMonday.addDays(-5)); }, {4}},
      {"commission date and paid in full",
       [](TPrincipal& w) { pick(w.st, QStringLiteral("0 - Todos")); pick(w.tipodata, QStringLiteral("Data Apuração comissão")); pick(w.statusreceber, QStringLiteral("Recebido integralmente")); }, {4}},
      {"open balance", [](TPrincipal& w) { pick(w.st, QStringLiteral("0 - Todos")); pick(w.statusreceber, QStringLiteral("Com Saldo a receber")); }, {}},
  };
  for (const Case& c : cases) {
    // The cases rely on starting from default filters: the representative typed in one would
    // otherwise hide order 1 in the next.
    TPrincipal& w = open();
    c.set(w);
    w.atualizarClick();
    QList<int> ids = listedIds(w);
    // Only membership matters here, since the ordering has its own test.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, c.ids) << c.what;
  }

  // A representative sees only his own orders and looks up only his own clients.
  TPrincipal& w = open(kRep);
  EXPECT_EQ(w.fornecedor->text(), kRep);
  // The field and its look-up button are both disabled, as either would let him switch to another
  // representative.
  EXPECT_FALSE(w.fornecedor->isEnabled());
  EXPECT_FALSE(w.Button1->isEnabled());
  EXPECT_EQ(w.dfornecedor->text(), QStringLiteral("Rep Um"));
  Trelmais& reports = windows().get<Trelmais>();  // the reports window is his alone too
  EXPECT_EQ(reports.fornecedor->text(), kRep);
  EXPECT_FALSE(reports.fornecedor->isEnabled());
  EXPECT_FALSE(reports.Button1->isEnabled());
  pick(w.st, QStringLiteral("0 - Todos"));
  w.atualizarClick();
  // Orders 2 and 3 belong to the other representative, and order 4 is his but lies outside the
  // period.
  EXPECT_EQ(listedIds(w), QList<int>{1});
  w.cliente->setText(b);  // not his client: no name, no client filter
  EXPECT_EQ(w.dcliente->text(), QString());
  w.cliente->setText(a);
  EXPECT_EQ(w.dcliente->text(), QStringLiteral("Alfa"));
  // Unrestricted, client a also brings in order 3 of the associated client. Here the
  // representative's restriction still applies on top of the client filter and removes it.
  w.atualizarClick();
  EXPECT_EQ(listedIds(w), QList<int>{1});
}

// Covers the confirmation question, the completion of the file name and the shape of the file
// written.
TEST_F(OrderList, ExportWritesTheListedRowsAsASpreadsheet) {
  addClient(QStringLiteral("22333444000155"), QStringLiteral("Cliente Um"));
  insertOrder(testDb(), {.id = 1, .cliente = QStringLiteral("22333444000155"), .data = kMonday.addDays(-1).startOfDay(),
                         .more = kListed});
  insertOrder(testDb(), {.id = 2, .cliente = QStringLiteral("22333444000155"), .data = kMonday.addDays(-2).startOfDay(),
                         .more = kListed});
  TPrincipal& w = open();
  // Declining the question must end the export before a file dialog appears.
  ui.answerQuestion(false);
  w.BitBtn19->click();
  EXPECT_TRUE(ui.texts(UiEvent::Kind::SaveFile).isEmpty());

  const QString base = QDir(work.path()).filePath(QStringLiteral("pedidos"));
  ui.answerQuestion(true);
  // Trailing blanks are trimmed before the extension is added, so the file is pedidos.csv and not
  // one with spaces in its name.
  ui.answerFile(base + QStringLiteral("  "));
  w.BitBtn19->click();
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{QStringLiteral("Arquivo Salvo em ") + base + QStringLiteral(".csv")});
  const QList<QByteArray> lines = readFile(base + QStringLiteral(".csv")).split('\n');
  ASSERT_EQ(lines.size(), 4);  // titles, two orders, the end of the last line
  EXPECT_TRUE(lines[0].startsWith("receberavista;comcertificacao;tipopag;id;data;cliente;rs;"));
  EXPECT_TRUE(lines[1].contains(";Cliente Um;"));
}

// A cancelled dialog, or a name of blanks only, writes nothing and says nothing.
TEST_F(OrderList, ACancelledSaveDialogWritesNoSpreadsheet) {
  TPrincipal& w = open();
  for (const QString& answer : {QString(), QStringLiteral("   ")}) {
    // Clearing the recorded events keeps the first pass from being counted in the second, where
    // exactly one file dialog is expected again.
    ui.clear();
    ui.answerQuestion(true);
    ui.answerFile(answer);
    w.BitBtn19->click();
    // Shows that the export got as far as the dialog, so the missing file is due to the answer and
    // not to an earlier stop. The printed size tells the cases apart: 0 for cancelled, 3 for
    // blanks.
    EXPECT_EQ(ui.texts(UiEvent::Kind::SaveFile).size(), 1) << answer.size();
    EXPECT_TRUE(ui.texts(UiEvent::Kind::Message).isEmpty()) << answer.size();
    EXPECT_TRUE(QDir(work.path()).entryList({QStringLiteral("*.csv")}).isEmpty()) << answer.size();
  }
}

// The dates run against the ids: 10, 9 and 8 days back belong to orders 6, 5 and 7, so ordering by
// date and by id cannot give the same list.
TEST_F(OrderList, OrderingByTheChosenColumn) {
  addClient(QStringLiteral("1"), QStringLiteral("X"));
  insertOrder(testDb(), {.id = 5, .cliente = QStringLiteral("1"), .data = kMonday.addDays(-9).startOfDay(),
                         .more = kListed});
  insertOrder(testDb(), {.id = 6, .cliente = QStringLiteral("1"), .data = kMonday.addDays(-10).startOfDay(),
                         .more = kListed});
  insertOrder(testDb(), {.id = 7, .cliente = QStringLiteral("1"), .data = kMonday.addDays(-8).startOfDay(),
                         .more = kListed});
  TPrincipal& w = open();
  // No refresh is called first, as opening the window already fills the list.
  EXPECT_EQ(listedIds(w), (QList<int>{6, 5, 7}));  // by date, the default
  // The blank entry orders by id just as the explicit one does.
  for (const QString& byId : {QStringLiteral("Id"), QString()}) {
    w.Ordem->setCurrentIndex(w.Ordem->findText(byId));
    w.atualizarClick();
    EXPECT_EQ(listedIds(w), (QList<int>{5, 6, 7})) << byId.toStdString();
  }
}

// The limit is today minus 2 days minus the configured number: nothing configured gives 2 days
// back and "30" gives 32. Text that is not a number falls back to 366 days, so a mistyped setting
// cancels few orders rather than many.
TEST_F(OrderList, StaleOrdersAreCancelledAtStart) {
  EXPECT_EQ(staleOrderLimit(kMonday, QString()), kMonday.addDays(-2));
  EXPECT_EQ(staleOrderLimit(kMonday, QStringLiteral("30")), kMonday.addDays(-32));
  EXPECT_EQ(staleOrderLimit(kMonday, QStringLiteral("trinta")), kMonday.addDays(-366));

  addClient(QStringLiteral("1"), QStringLiteral("X"));
  // With a limit of 32 days, a shipment 33 days back is cancelled and one exactly 32 days back is
  // kept. Only statuses A and D are touched: E stays at 33 days and P even at 400.
  const struct {
    int id;
    const char* status;
    int shipmentDaysAgo;
    const char* after;
  } orders[] = {{1, "A", 33, "C"}, {2, "D", 33, "C"}, {3, "E", 33, "E"}, {4, "D", 32, "D"}, {5, "P", 400, "P"}};
  for (const auto& o : orders)
    insertOrder(testDb(), {.id = o.id, .cliente = QStringLiteral("1"), .status = QString::fromLatin1(o.status),
                           .data = kMonday.startOfDay(),
                           .more = merged(kListed, {{QStringLiteral("data_prog_embarque"),
                                                     kMonday.addDays(-o.shipmentDaysAgo).startOfDay()}})});
  // Must be stored before open(), since the cancelling happens while the window opens.
  insertConfig(testDb(), 168, QStringLiteral("30"));
  open();
  for (const auto& o : orders) {
    // Read from the table itself, because the list's default status filter would hide most of
    // these orders.
    SqlQuery q = testDb().prepare(QStringLiteral("SELECT status FROM pedido_venda_cabecalho WHERE id = :id"));
    q.bind(QStringLiteral("id"), o.id).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(QStringLiteral("status")).toString(), QString::fromLatin1(o.after)) << o.id;
  }
  TPrincipal& w = windows().get<TPrincipal>();
  EXPECT_EQ(w.di->date(), kMonday.addDays(-30));
  EXPECT_EQ(w.df->date(), kMonday.addDays(1));
}

// Follows one layout file through saving, reloading on refresh, deletion and a damaged copy.
TEST_F(OrderList, GridLayoutFileSavedLoadedAndDeleted) {
  addClient(QStringLiteral("1"), QStringLiteral("X"));
  insertOrder(testDb(), {.id = 1, .cliente = QStringLiteral("1"), .data = kMonday.startOfDay(), .more = kListed});
  TPrincipal& w = open();
  QHeaderView* header = w.DBGrid1->horizontalHeader();
  const int id = w.grade->record().indexOf(QStringLiteral("id"));
  const int total = w.grade->record().indexOf(QStringLiteral("totproduto"));
  // Moving a section changes its visual place only. Its logical index stays the model column,
  // which is why the later check asks which logical column stands at visual place 0.
  header->moveSection(header->visualIndex(total), 0);
  header->resizeSection(id, 123);
  // The title is saved with the layout too, and money formatting depends on it, as the cell text
  // checked after the reload shows.
  w.grade->setHeaderData(total, Qt::Horizontal, QStringLiteral("Total"));
  w.Button5->click();
  EXPECT_TRUE(QFile::exists(QStringLiteral("pedidovenda.cfg")));

  w.atualizarClick();  // the saved layout comes back with every list
  EXPECT_EQ(header->logicalIndex(0), total);
  EXPECT_EQ(header->sectionSize(id), 123);
  // Renamed, the money column is drawn as plain text.
  EXPECT_EQ(orderListCellText(w.grade->index(0, total)), QString());

  // Deletes the file but leaves the open grid as it is, hence the message asking the user to
  // restart.
  w.Button6->click();
  EXPECT_FALSE(QFile::exists(QStringLiteral("pedidovenda.cfg")));
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message),
            (QStringList{QStringLiteral("Grade Salva com sucesso"),
                         QStringLiteral("Grade padrão Salva feche e abra o aplicativo para atualizar")}));

  QFile junk(QStringLiteral("pedidovenda.cfg"));  // an unreadable layout is ignored
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("\x01\x02 not a layout");
  junk.close();
  // Drops the open windows so that the next one starts up with the damaged file in place. The
  // references w and header belong to the old window and must not be used from here on.
  moduleWindows.reset();
  TPrincipal& again = open();
  EXPECT_FALSE(again.DBGrid1->horizontalHeader()->isSectionHidden(0));
  EXPECT_EQ(listedIds(again), QList<int>{1});
}

// Guards three habits of the grid, namely that keys neither delete rows nor close the window and
// that a refresh keeps the current order, and then checks the log for that order.
TEST_F(OrderList, GridKeepsItsRowsAndWindowAndTheLogOpensOnTheCurrentOrder) {
  addClient(QStringLiteral("1"), QStringLiteral("X"));
  insertOrder(testDb(), {.id = 41, .cliente = QStringLiteral("1"), .data = kMonday.startOfDay(), .more = kListed});
  TPrincipal& w = open();
  // The key press needs a current row, or there would be nothing it could delete.
  w.DBGrid1->setCurrentIndex(w.grade->index(0, 0));
  QTest::keyClick(w.DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(listedIds(w), QList<int>{41});
  // The current order stays current when the list is read again, as after a form closes.
  insertOrder(testDb(), {.id = 42, .cliente = QStringLiteral("1"), .data = kMonday.startOfDay(), .more = kListed});
  w.atualizarClick();
  // Order 42 is made current because it is not the one chosen before, so a refresh that fell back
  // to an earlier choice would be noticed.
  selectListedOrder(w, 42);
  w.atualizar->click();
  EXPECT_EQ(w.currentOrderId(), QStringLiteral("42"));
  // A stray Esc would end the module and the launcher with it.
  w.show();
  QTest::keyClick(w.DBGrid1, Qt::Key_Escape);
  EXPECT_TRUE(w.isVisible());

  selectListedOrder(w, 41);
  // The third argument does not reach the user column, which holds the signed-in user instead. The
  // apostrophe in the description would break a statement assembled from plain text.
  w.loggeral(QStringLiteral("41"), QStringLiteral("Autorizado"), QStringLiteral("ignored"), QStringLiteral("d'Ávila"));
  QString shownFor;
  // The handler runs while the button click is still in progress, so the dialog's field is copied
  // out there instead of being read afterwards.
  ui.onShow(QStringLiteral("TLog"), [&](QDialog& log) {
    shownFor = static_cast<TLog&>(log).doc->text();
    return int(QDialog::Accepted);
  });
  w.BitBtn15->click();
  EXPECT_EQ(shownFor, QStringLiteral("41"));
  SqlQuery q = testDb().prepare(QStringLiteral("SELECT usuario, descricao FROM log_pedido_venda WHERE documento = '41'"));
  q.exec();
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(QStringLiteral("usuario")).toString(), QStringLiteral("USUARIO"));
  EXPECT_EQ(q.value(QStringLiteral("descricao")).toString(), QStringLiteral("d'Ávila"));
}

TEST_F(OrderList, LookupButtonsFillTheFilters) {
  addClient(QStringLiteral("22333444000155"), QStringLiteral("Alfa"));
  TPrincipal& w = open(QStringLiteral("X"));  // one character: unrestricted
  // The starting text tells a handler that never ran from one that received an empty restriction.
  QString restriction = QStringLiteral("unset"), title;
  ui.onShow(QStringLiteral("TPesquisacliente"), [&](QDialog& d) {
    auto& lookup = static_cast<TPesquisacliente&>(d);
    restriction = lookup.tipo;
    lookup.selecionado->setText(QStringLiteral("22333444000155"));
    return int(QDialog::Accepted);
  });
  ui.onShow(QStringLiteral("TPesquisafornecedor"), [&](QDialog& d) {
    auto& lookup = static_cast<TPesquisafornecedor&>(d);
    title = lookup.titulo->text();
    lookup.selecionado->clear();
    return int(QDialog::Rejected);
  });
  // Accepting copies the selection into the filter, and that change of text in turn looks up the
  // client's name.
  w.Button2->click();
  EXPECT_EQ(restriction, QStringLiteral("X"));
  EXPECT_EQ(w.cliente->text(), QStringLiteral("22333444000155"));
  EXPECT_EQ(w.dcliente->text(), QStringLiteral("Alfa"));
  // The cancelled dialog leaves an empty selection, so copying it regardless of the result would
  // wipe this text.
  w.fornecedor->setText(QStringLiteral("old"));
  w.Button1->click();
  EXPECT_EQ(title, QStringLiteral("Representante"));
  EXPECT_EQ(w.fornecedor->text(), QStringLiteral("old"));  // a cancelled look-up keeps the filter
}

TEST(OrderListRules, GraceDaysAndFilterTexts) {
  EXPECT_EQ(graceDays(kMonday), 3);
  EXPECT_EQ(graceDays(kMonday.addDays(-1)), 2);
  // Days 1 to 5 after Monday are Tuesday to Saturday. Only Sunday and Monday reach back over the
  // weekend to Friday.
  for (int d = 1; d <= 5; ++d)
    EXPECT_EQ(graceDays(kMonday.addDays(d)), 1);
  // An empty result means no status filter, and other entries yield the letter before the dash.
  EXPECT_EQ(statusFromText(QStringLiteral("0 - Todos")), QString());
  EXPECT_EQ(statusFromText(QStringLiteral("N - Nota  emitida")), QStringLiteral("N"));
  // The value is rounded to two decimals, with points between thousands and a comma before the
  // cents.
  EXPECT_EQ(moneyCellText(1234567.891), QStringLiteral("1.234.567,89"));
  // A null counts as zero and is padded on the left to 12 characters, the length of the figure
  // above, which keeps amounts aligned in a column.
  EXPECT_EQ(moneyCellText(QVariant()), QStringLiteral("        0,00"));
}

}  // namespace
