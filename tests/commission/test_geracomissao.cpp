// Commission generation: the opener's checks, the commission query, the instalment plan
// and the batch of payables with their links.
#include "commission/commission_sql.h"
#include "commission/geracomissao.h"
#include "commission/instalment_plan.h"
#include "documents/cad_pattipoobjeto.h"
#include "orders/principal.h"
#include "shared/ui/data_grid.h"
#include "shared/ui/window_registry.h"
#include "tests/support/conflicts.h"
#include "tests/support/fixtures.h"
#include "tests/support/module_fixture.h"
#include "tests/support/test_database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <functional>
#include <optional>

namespace {

const QString kClient = QStringLiteral("22333444000155");
const QString kOther = QStringLiteral("33444555000166");
const QString kPartner = QStringLiteral("44555666000177");
const QString kRep = QStringLiteral("11222333000144");
const QString kOtherRep = QStringLiteral("99888777000166");
// SetUp stores this account as configuration 153. Receivables booked on it count neither as
// commission income nor as overdue.
const QString kIgnored = QStringLiteral("009.009");
const QString kAccount = QStringLiteral("001.001");
// A Friday: one day of grace for overdue receivables.
const QDateTime kNow(QDate(2023, 1, 20), QTime(10, 5, 7, 123));

QDateTime day(int y, int m, int d) { return QDate(y, m, d).startOfDay(); }

// A test seeds orders with addPaidOrder, selects them with listWith and opens the generation
// window with generate, whose callback plays the user. What the batch wrote is then read from the
// tables, and what the user saw from the recorded messages. The clock is fixed, so batch keys, due
// dates and the overdue limit can be computed in advance.
class CommissionGeneration : public ModuleFixture {
protected:
  CommissionGeneration() : ModuleFixture(kNow) {}

  // The base set-up runs first, and the tables are emptied before the shared rows go in, so counts
  // such as count("pagar") start from 0 in each test.
  void SetUp() override {
    ModuleFixture::SetUp();
    TestDatabase::instance().empty({"pedido_venda_cabecalho", "pedido_venda_itens", "cliente", "cliente_associacao",
                                    "receber", "nfe", "mconfig", "pagar", "pedido_venda_pag_comissao", "planodecontas",
                                    "centrodecusto", "documentos_controle", "log_pedido_venda"});
    for (const QString& client : {kClient, kOther, kPartner})
      insertRow(testDb(), QStringLiteral("cliente"), {{QStringLiteral("cnpjcpf"), client}, {QStringLiteral("rs"), client}});
    insertConfig(testDb(), 153, kIgnored);
    // Both tables get the same three codes: 001.001 is usable, 001.002 is blocked by its bcpr mark
    // and 001.003 has dc S, which does not take postings. The refusal cases of the confirm test
    // rely on all three.
    for (const char* table : {"planodecontas", "centrodecusto"})
      for (const auto& [code, dc, blocked] : {std::tuple{"001.001", "D", ""}, {"001.002", "D", "X"}, {"001.003", "S", ""}})
        insertRow(testDb(), QString::fromLatin1(table),
                  {{QStringLiteral("codigo"), QString::fromLatin1(code)}, {QStringLiteral("descricao"), QStringLiteral("Comissões")},
                   {QStringLiteral("dc"), QString::fromLatin1(dc)}, {QStringLiteral("bcpr"), QString::fromLatin1(blocked)}});
  }

  // A typed order of today with one authorised invoice (number = id + 100) whose
  // receivables were paid in full: `paid` on 10 Jan 2023.
  static void addPaidOrder(int id, const QString& rep, double net, double rate, double paid,
                           const QString& client = kClient) {
    // Order, invoice and receivable are tied by the invoice number: order 1 has invoice 101 and
    // its receivable names 101 as well. Tests that add receivables to an order must use the same
    // number and client.
    insertOrder(testDb(), {.id = id, .cliente = client, .representacao = rep, .data = kNow});
    insertOrderItem(testDb(), {.order = id, .qtdautorizada = 1.0, .valorautorizado = net, .comissao = rate});
    insertInvoice(testDb(), {.pedido = id, .cliente = client, .nota = id + 100, .dataemissao = day(2022, 12, 20),
                             .nprot = QStringLiteral("135")});
    insertReceivable(testDb(), {.cliente = client, .status = QStringLiteral("B"), .valorpago = paid, .nota = id + 100,
                                .serie = 1, .datapagamento = day(2023, 1, 10), .planodeconta = kAccount});
  }

  // A table name cannot be bound as a parameter, so it is put into the text; pass literals here.
  static int count(const char* table) {
    SqlQuery q = testDb().prepare(QStringLiteral("SELECT COUNT(*) AS n FROM `%1`").arg(QString::fromLatin1(table)));
    q.exec().next();
    return q.value(QStringLiteral("n")).toInt();
  }

  // The list of paid-in-full orders with these orders selected, in this order.
  TPrincipal& listWith(const QList<int>& orders, const QString& permi = QStringLiteral("13241558"),
                       const QString& status = QStringLiteral("Recebido integralmente")) {
    TPrincipal& list = openModule(permi);
    list.statusreceber->setCurrentText(status);
    list.atualizarClick();
    // The SQL model loads its rows in portions and rowCount() covers those loaded so far, so an
    // order further down would not be found without this loop.
    while (list.grade->canFetchMore())
      list.grade->fetchMore();
    const int idColumn = list.grade->record().indexOf(QStringLiteral("id"));
    // The ids drive the outer loop so that rows are selected in the caller's order. An id that is
    // not in the list is passed over silently.
    for (int id : orders)
      for (int row = 0; row < list.grade->rowCount(); ++row)
        if (list.grade->index(row, idColumn).data().toInt() == id) {
          const QModelIndex index = list.grade->index(row, 0);
          // A single order is marked by the current row alone, several by selected rows, so the
          // tests cover both ways of choosing orders.
          if (orders.size() > 1)
            list.DBGrid1->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
          // NoUpdate moves the current row without dropping the rows selected so far.
          list.DBGrid1->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        }
    return list;
  }

  // Opens the generation from the list and plays `play` in the shown window.
  void generate(TPrincipal& list, const std::function<void(TgeraComissao&)>& play) {
    // The handler must be in place before the click that opens the window. It takes its own copy
    // of the callback, and the result it returns is the one the window set on itself.
    ui.onShow(QStringLiteral("TgeraComissao"), [play](QDialog& d) {
      d.show();
      play(static_cast<TgeraComissao&>(d));
      return d.result();
    });
    list.BitBtn20->click();
  }

  // The short form 1.1 is enough: the window completes it to 001.001, which is what the payables
  // store.
  static void fillAccounts(TgeraComissao& w) {
    w.planodeconta->setText(QStringLiteral("1.1"));
    w.centrodecusto->setText(QStringLiteral("1.1"));
  }

  // Button5 splits the total that stands in partvalor at that moment, so a test that changes the
  // total does so before calling this.
  static void plan(TgeraComissao& w, const char* count, const char* days) {
    w.partqtd->setText(QString::fromLatin1(count));
    w.dias->setText(QString::fromLatin1(days));
    w.Button5->click();
  }

  // Needs an item in each cell of the column, because item() returns null for a cell without one.
  static QStringList column(const QTableWidget& grid, int c) {
    QStringList cells;
    for (int row = 0; row < grid.rowCount(); ++row)
      cells << grid.item(row, c)->text();
    return cells;
  }

  QStringList messages() const { return ui.texts(UiEvent::Kind::Message); }
  // Looks for a recorded modal opening, which lets a test prove that a refusal came before the
  // window.
  bool windowShown() const {
    return std::any_of(ui.events().begin(), ui.events().end(),
                       [](const UiEvent& e) { return e.kind == UiEvent::Kind::ShowModal; });
  }
};

TEST(InstalmentPlan, RequestsAndTheirPlans) {
  struct Case {
    const char* what;
    int count, days;
    double total;
    const char* refusal;
  };
  // The last two cases fix the lower limit of the total: 0.99 is refused and 1 is accepted.
  for (const Case& c : {Case{"no count", 0, 30, 100, "Quantidade invalida !!"}, {"no days", 2, 0, 100, "Dias invalida !!"},
                        {"under one", 2, 30, 0.99, "Valor invalido !!"}, {"usable", 2, 30, 1, nullptr}}) {
    // A usable request yields no value, which is compared as an empty text against the null
    // refusal of its case.
    const auto refusal = instalmentRequestRefusal(c.count, c.days, c.total);
    EXPECT_EQ(refusal.value_or(QString()), QString::fromUtf8(c.refusal ? c.refusal : "")) << c.what;
  }
  // Due dates count calendar days from the base: 10 January plus 30 is 9 February, and 30 more is
  // 11 March. 2469.12 in two parts gives 1234.56, written in the Brazilian manner.
  const auto plan = instalmentPlan(QDate(2023, 1, 10), 2, 30, 2469.12);
  ASSERT_EQ(plan.size(), 2u);
  EXPECT_EQ(plan[0].seq, 1);
  EXPECT_EQ(plan[0].date, QDate(2023, 2, 9));  // the first falls the days after the base date
  EXPECT_EQ(plan[1].date, QDate(2023, 3, 11));
  EXPECT_EQ(plan[1].value, QStringLiteral("1.234,56"));
  // Year and month of the base date, two digits each.
  EXPECT_EQ(commissionCompetence(QDate(2023, 1, 10)), QStringLiteral("23/01"));
}

TEST(InstalmentPlan, TheInstalmentsMustAddUpToTheTotalToTheCent) {
  struct Case {
    QStringList values;
    bool matches;
  };
  // A third of 100 is 33,33, and three of them make 99,99. That misses the total by a cent, so the
  // user has to correct one to 33,34 before the plan matches.
  const QString third = instalmentPlan(QDate(2023, 1, 10), 3, 30, 100).front().value;
  EXPECT_EQ(third, QStringLiteral("33,33"));  // no remainder carried
  for (const Case& c : {Case{{third, third, third}, false}, {{third, third, QStringLiteral("33,34")}, true},
                        {{QStringLiteral("1.000,00"), QStringLiteral("-900")}, true},
                        {{QStringLiteral("100,00"), QStringLiteral("x")}, true}})  // a value that does not read is 0
    EXPECT_EQ(instalmentsMatchTotal(100, c.values), c.matches) << c.values.join(u'|').toStdString();
}

// Orders 1 and 3 share a representative, order 2 has another, and order 3 is already linked to a
// payable. In the last case order 1 is still free, so one linked order is enough to refuse the
// whole selection.
TEST_F(CommissionGeneration, TheOpenerRefusesBeforeTheWindowOpens) {
  addPaidOrder(1, kRep, 1000, 5, 1000);
  addPaidOrder(2, kOtherRep, 1000, 5, 1000);
  addPaidOrder(3, kRep, 1000, 5, 1000);
  insertRow(testDb(), QStringLiteral("pedido_venda_pag_comissao"),
            {{QStringLiteral("codigopagar"), QStringLiteral("K1")}, {QStringLiteral("codigopedido"), 3}});
  struct Case {
    const char* what;
    QList<int> orders;
    QString permi;
    QString status;
    const char* message;
  };
  const QString permitted = QStringLiteral("13241558");
  const QString paidInFull = QStringLiteral("Recebido integralmente");
  for (const Case& c :
       {Case{"no permission", {1}, QStringLiteral("1324"), paidInFull, "Você não tem Permissão !"},
        {"not paid in full", {1}, permitted, QStringLiteral("Todos"), "Status so permitido quando recebido integralmente !"},
        {"two representatives", {1, 2}, permitted, paidInFull,
         "Seleção contem representantes diferentes, favor selecionar de um representante por vez"},
        {"already generated", {1, 3}, permitted, paidInFull, "Existem pedidos com pagamento gerados"}}) {
    // The list is opened anew for each case because the permission and the receivable status are
    // part of the case.
    TPrincipal& list = listWith(c.orders, c.permi, c.status);
    list.BitBtn20->click();
    EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)}) << c.what;
    EXPECT_FALSE(windowShown()) << c.what;
  }
}

TEST_F(CommissionGeneration, TheCommissionIsTheItemsRateOnWhatTheInvoicesProduced) {
  // Order 1 is worth 1200 at 5%. The 800 here and the 400 below pay it in full, so its commission
  // is 60.
  addPaidOrder(1, kRep, 1200, 5, 800);
  // Paid on 9 January, a day before the first part: the date shown must be the latest payment, the
  // 10th, whichever receivable was inserted last.
  insertReceivable(testDb(), {.cliente = kClient, .status = QStringLiteral("B"), .valorpago = 400.0, .nota = 101,
                              .serie = 1, .datapagamento = day(2023, 1, 9), .planodeconta = kAccount});
  // Booked on the ignored account: never counts, open or paid.
  insertReceivable(testDb(), {.cliente = kClient, .status = QStringLiteral("A"), .valor = 500.0, .nota = 101,
                              .serie = 1, .planodeconta = kIgnored});
  // If this one counted, the commission would be 75 instead of 60 and the date the 15th instead of
  // the 10th.
  insertReceivable(testDb(), {.cliente = kClient, .status = QStringLiteral("B"), .valorpago = 300.0, .nota = 101,
                              .serie = 1, .datapagamento = day(2023, 1, 15), .planodeconta = kIgnored});
  // The same invoice twice in nfe: its receivables still count once.
  insertInvoice(testDb(), {.pedido = 1, .cliente = kClient, .nota = 101});
  // An item without authorised quantity and rate must add nothing, and its NULLs must not turn the
  // order's sum into NULL.
  insertOrderItem(testDb(), {.order = 1, .qtdautorizada = QVariant(), .valorautorizado = 50.0, .comissao = QVariant()});
  // Worth 1000 at 10% but with 500 received, so half of the 100 is earned: 50.
  addPaidOrder(2, kRep, 1000, 10, 500, kOther);
  // Invoice 102 belongs to order 2. Its payment moves to the 12th, so the base date offered in the
  // window must be the later of the two orders' dates.
  testDb().prepare(QStringLiteral("UPDATE receber SET datapagamento = :d WHERE nota = 102"))
      .bind(QStringLiteral("d"), day(2023, 1, 12))
      .exec();
  // A second authorised invoice lists order 2 twice; its commission counts once.
  insertInvoice(testDb(), {.pedido = 2, .cliente = kOther, .nota = 202, .nprot = QStringLiteral("136")});
  // Overdue: the partner's off the ignored account marks order 1; the other client's on it does not.
  insertRow(testDb(), QStringLiteral("cliente_associacao"),
            {{QStringLiteral("associado1"), kPartner}, {QStringLiteral("associado2"), kClient}});
  // Both fall due on 18 January, two days before the clock and so past the one day of grace.
  for (const auto& [client, account] : {std::pair{kPartner, kAccount}, {kOther, kIgnored}})
    insertReceivable(testDb(), {.cliente = client, .status = QStringLiteral("A"), .valor = 10.0,
                                .datavencimento = day(2023, 1, 18), .planodeconta = account});

  TPrincipal& list = listWith({1, 2});
  QStringList shown;
  generate(list, [&shown](TgeraComissao& w) {
    for (int row = 0; row < w.pedidos->rowCount(); ++row) {
      const QSqlRecord r = w.pedidos->record(row);
      // One text per row: id, commission, latest payment, overdue mark and number of payables. An
      // empty mark leaves two blanks in a row, as in the rows of order 2.
      shown << QStringLiteral("%1 %2 %3 %4 %5").arg(r.value(QStringLiteral("id")).toString(),
                                                    QString::number(r.value(QStringLiteral("valorcomissao")).toDouble()),
                                                    r.value(QStringLiteral("comissaoapurada")).toDate().toString(Qt::ISODate),
                                                    r.value(QStringLiteral("cr")).toString(), r.value(QStringLiteral("pagar")).toString());
    }
    shown << w.selecaoxx << w.dv->date().toString(Qt::ISODate) << w.tv->text() << w.cnota->text() << w.partvalor->text();
  });
  // Order 2 appears twice, once per invoice, yet the total is 60 + 50 = 110 and not 160. The
  // invoice text puts its separator before each number, the first included.
  EXPECT_EQ(shown, (QStringList{QStringLiteral("1 60 2023-01-10 X 0"), QStringLiteral("2 50 2023-01-12  0"),
                                QStringLiteral("2 50 2023-01-12  0"),
                                QStringLiteral("1,2"), QStringLiteral("2023-01-12"),
                                QStringLiteral("Total Comissão: 110,00"), QStringLiteral(" , 101 , 102 , 202"),
                                QStringLiteral("110,00")}));
  EXPECT_TRUE(messages().isEmpty()) << messages().join(u'|').toStdString();
}

// The cases run one after another in the same open window, and each builds on the fields the one
// before left behind. They follow the order of the checks, so a case must repair what the last one
// broke before its own refusal can be reached. Moving or removing one changes what the following
// ones test.
TEST_F(CommissionGeneration, ConfirmChecksInOrderAndWritesNothingWhileRefusing) {
  addPaidOrder(1, kRep, 1000, 5, 1000);
  TPrincipal& list = listWith({1});
  struct Case {
    const char* what;
    std::function<void(TgeraComissao&)> setUp;
    const char* message;
  };
  // Lives outside the case that fills it, so that the injected conflict is still in force when
  // Button8 is clicked after the set-up has returned.
  std::optional<InjectedConflicts> otherNode;
  // The first plan splits 50,00 into three times 16,67, which makes 50,01. The second case raises
  // the total to 50,01 so that the sum matches and the missing account is the next thing found.
  const Case cases[] = {
      {"instalments off the total", [](TgeraComissao& w) { plan(w, "3", "30"); }, "Valor de parcelas diferente do valor total"},
      {"no account", [](TgeraComissao& w) { w.partvalor->setText(QStringLiteral("50,01")); }, "Falta informar a Plano de Contas !"},
      {"account not for postings", [](TgeraComissao& w) { w.planodeconta->setText(QStringLiteral("1.3")); },
       "Falta informar a Plano de Contas !"},
      {"no cost centre", [](TgeraComissao& w) { w.planodeconta->setText(QStringLiteral("1.1")); },
       "Falta informar a Centro de Custo !"},
      {"account blocked",
       [](TgeraComissao& w) {
         // The cost centre is made good first, so that the blocked account is all that is left to
         // refuse.
         w.centrodecusto->setText(QStringLiteral("1.1"));
         w.planodeconta->setText(QStringLiteral("1.2"));
       },
       "Plano de contas Bloqueado !"},
      {"cost centre blocked",
       [](TgeraComissao& w) {
         w.planodeconta->setText(QStringLiteral("1.1"));
         w.centrodecusto->setText(QStringLiteral("1.2"));
       },
       "Centro de custo Bloqueado !"},
      {"no instalments",
       [](TgeraComissao& w) {
         w.centrodecusto->setText(QStringLiteral("1.1"));
         // Once the plan is cleared the instalments add up to 0. The total is set to 0 as well,
         // otherwise the difference would be refused before the missing instalments.
         w.Button9->click();
         w.partvalor->setText(QStringLiteral("0"));
       },
       "Parcelas não informadas !"},
      {"another user's batch on another node committed first",
       [&](TgeraComissao& w) {
         // A valid total and plan, so that this confirm gets as far as inserting. The conflict on
         // the link table must end in the same message as an order found already generated.
         w.partvalor->setText(QStringLiteral("50,00"));
         plan(w, "1", "30");
         otherNode.emplace(QStringLiteral("pedido_venda_pag_comissao"), QStringLiteral("INSERT"), 1);
       },
       "Existem pedidos com pagamento gerados"},
      {"generated meanwhile by another user",
       [](TgeraComissao& w) {
         w.partvalor->setText(QStringLiteral("50,00"));
         plan(w, "1", "30");
         // The link appears after the window was opened, so the check made by the opener is not
         // enough and confirm has to repeat it.
         insertRow(testDb(), QStringLiteral("pedido_venda_pag_comissao"),
                   {{QStringLiteral("codigopagar"), QStringLiteral("K1")}, {QStringLiteral("codigopedido"), 1}});
       },
       "Existem pedidos com pagamento gerados"},
      {"orders gone",
       [](TgeraComissao& w) {
         // No order 77 exists, so the reload by Button1 leaves the window without orders. The
         // total is typed again after the reload.
         w.selecaoxx = QStringLiteral("77");
         w.Button1->click();
         w.partvalor->setText(QStringLiteral("50,00"));
       },
       "Pedidos não selecionados !"}};
  QStringList errors;
  generate(list, [&](TgeraComissao& w) {
    w.partvalor->clear();
    w.Button8->click();  // an empty total is not a number
    // Kept in a variable because ui.clear() in the loop below discards the recorded events.
    errors = ui.texts(UiEvent::Kind::Error);
    w.partvalor->setText(QStringLiteral("50,00"));
    for (const Case& c : cases) {
      ui.clear();
      c.setUp(w);
      w.Button8->click();
      // Exactly one message per case: the first failed check ends the confirm, and later ones are
      // not reported with it.
      EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)}) << c.what;
      EXPECT_TRUE(w.isVisible()) << c.what;
    }
  });
  EXPECT_EQ(errors.size(), 1);
  EXPECT_EQ(count("pagar"), 0);
  // The single link is the one a case inserted itself; the refused confirms have left none.
  EXPECT_EQ(count("pedido_venda_pag_comissao"), 1);
}

// Two commissions of 50 make 100, split into three. The first confirm is refused over the missing
// cent, the last instalment is corrected by hand, and the second confirm writes three payables and
// six links and closes the window.
TEST_F(CommissionGeneration, TwoOrdersInThreeInstalmentsGiveThreePayablesEachLinkedToBothOrders) {
  addPaidOrder(1, kRep, 1000, 5, 1000);
  addPaidOrder(2, kRep, 1000, 5, 1000);
  insertRow(testDb(), QStringLiteral("documentos_controle"),
            {{QStringLiteral("id"), 7}, {QStringLiteral("descricao"), QStringLiteral("CONTRATO")}});
  TPrincipal& list = listWith({1, 2});
  QStringList refusals;
  QString slotName;
  generate(list, [&](TgeraComissao& w) {
    EXPECT_EQ(w.partvalor->text(), QStringLiteral("100,00"));
    w.dv->setDate(QDate(2023, 1, 10));
    fillAccounts(w);
    w.serie->setText(QStringLiteral("2"));
    w.nota->setText(QStringLiteral("345"));
    w.tiponota->setCurrentText(QStringLiteral("NFSe"));
    // Typing the id fills in the description beside it at once, which is read before the window
    // closes.
    w.docs[0]->setText(QStringLiteral("7"));
    slotName = w.docNames[0]->text();
    plan(w, "3", "30");
    EXPECT_EQ(column(*w.gridparcela, 2), QStringList(3, QStringLiteral("33,33")));
    w.Button8->click();
    refusals = messages();
    // A double click on the third row loads it into the editing fields: number 3, due 90 days
    // after 10 January, which is 10 April. Button6 writes the corrected value back into the plan.
    emit w.gridparcela->cellDoubleClicked(2, 1);
    EXPECT_EQ(w.Label23->text(), QStringLiteral("3"));
    EXPECT_EQ(w.DateTimePicker1->date(), QDate(2023, 4, 10));
    w.Edit1->setText(QStringLiteral("33,34"));
    w.Button6->click();
    w.Button8->click();
    EXPECT_FALSE(w.isVisible());
  });
  EXPECT_EQ(slotName, QStringLiteral("CONTRATO"));
  EXPECT_EQ(messages(), (QStringList{QStringLiteral("Valor de parcelas diferente do valor total"),
                                     QStringLiteral("Gerado com sucesso !!")}));

  SqlQuery q = testDb().prepare(QStringLiteral("SELECT * FROM pagar ORDER BY numerodocumento"));
  q.exec();
  // The batch key starts with the clock to the millisecond and a C, here 20230120100507123C. A
  // drawn number follows, and the payable's number ends in the instalment's own digit.
  const QString key = kNow.toString(QStringLiteral("yyyyMMddHHmmsszzz")) + u'C';
  const QDate due[] = {QDate(2023, 2, 9), QDate(2023, 3, 11), QDate(2023, 4, 10)};
  const double value[] = {33.33, 33.33, 33.34};
  QStringList documents;
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(q.next());
    const QSqlRecord r = q.result().record();
    documents << r.value(QStringLiteral("numerodocumento")).toString();
    EXPECT_TRUE(documents.last().startsWith(key) && documents.last().endsWith(QString::number(k + 1))) << documents.last().toStdString();
    // The competence is 23/01 for all three, from the base date and not from due dates that run
    // from February to April. Fields nobody filled in are expected as 0 where a number belongs; a
    // NULL would read as an empty text and fail.
    const Row expected = {
        {"doc1", 7}, {"doc2", 0}, {"doc3", 0}, {"doc4", 0}, {"doc5", 0}, {"doc6", 0}, {"doc7", 0}, {"doc8", 0},
        {"doc9", 0}, {"pedido", ""}, {"diascobjud", 0}, {"banco", "0"}, {"conta", ""}, {"digito", ""},
        {"agencia", ""}, {"digitoagencia", ""}, {"numerodocumentopagar", ""}, {"cnpjcpfforma", ""}, {"nome", ""},
        {"formapagamento", "0"}, {"situacao", "1"}, {"datacompensacao", due[k].startOfDay()},
        {"bancopagamento", 0}, {"valor", value[k]}, {"multa", 0.0}, {"jurosmes", 0.0},
        {"valorporcentagemjuros", "P"}, {"valorporcentagemmulta", "P"},
        {"descricao", QStringLiteral("Geração automatica de comissão por venda")}, {"fornecedor", kRep},
        {"planodeconta", "001.001"}, {"centrodecusto", "001.001"}, {"datavencimento", due[k].startOfDay()},
        {"dataemissao", due[k].startOfDay()}, {"datalancamento", kNow.date().startOfDay()},
        {"graudeprioridade", 0}, {"status", "A"}, {"localdb", windows().session().login.base}, {"serie", 2},
        {"nota", 345}, {"codigobarras", ""}, {"cobrancajudicial", ""},
        {"parcela", QStringLiteral("%1/3").arg(k + 1)}, {"nfexnfce", "NFSe"},
        {"dataprogramada", due[k].startOfDay()}, {"desconto", 0.0}, {"competencia", "23/01"}};
    // Compared as text, so the column's type need not match the literal's. For the empty texts
    // this does not tell NULL from an empty string.
    for (const auto& [name, v] : expected)
      EXPECT_EQ(r.value(name).toString(), v.toString()) << name.toStdString() << " of instalment " << k + 1;
  }
  EXPECT_FALSE(q.next());

  // Sorted by payable and then by order, which gives the fixed sequence of six pairs that is
  // compared below.
  SqlQuery links = testDb().prepare(
      QStringLiteral("SELECT codigopagar, codigopedido, data FROM pedido_venda_pag_comissao ORDER BY codigopagar, codigopedido"));
  links.exec();
  QStringList linked;
  while (links.next()) {
    linked << links.value(QStringLiteral("codigopagar")).toString() + u' ' + links.value(QStringLiteral("codigopedido")).toString();
    EXPECT_EQ(links.value(QStringLiteral("data")).toDateTime(), kNow.addMSecs(-123));  // DATETIME keeps seconds
  }
  EXPECT_EQ(linked, (QStringList{documents[0] + QStringLiteral(" 1"), documents[0] + QStringLiteral(" 2"),
                                 documents[1] + QStringLiteral(" 1"), documents[1] + QStringLiteral(" 2"),
                                 documents[2] + QStringLiteral(" 1"), documents[2] + QStringLiteral(" 2")}));
  // The list is read again: both orders now show their links.
  ASSERT_EQ(list.grade->rowCount(), 2);
  // The column counts the payables linked to the order, one per instalment.
  EXPECT_EQ(list.grade->record(0).value(QStringLiteral("pagar")).toInt(), 3);
}

// The handler plays the document manager: it notes what the window filled in beforehand, then
// leaves a code and the checked flag as a finished save would. The generation window must take
// that code into the slot whose button was clicked.
TEST_F(CommissionGeneration, NovoDocAsksTheManagerForTheBatchsDocument) {
  addPaidOrder(1, kRep, 1000, 5, 1000);
  // The permission text holds 1450 besides the parts used by the other tests.
  TPrincipal& list = listWith({1}, QStringLiteral("132414501558"));
  QStringList preset;
  ui.onShow(QStringLiteral("Tcad_pattipoobjeto"), [&preset](QDialog& d) {
    auto& manager = static_cast<Tcad_pattipoobjeto&>(d);
    preset << manager.descricao->text() << manager.cliente->text() << manager.Fornecedor->text();
    manager.codigo->setText(QStringLiteral("41"));  // as a save leaves it
    manager.flg->setChecked(true);
    return 0;
  });
  QString slot;
  generate(list, [&slot](TgeraComissao& w) {
    // Index 1 is the second slot, hence DOCUMENTO 2 in the description. The invoice part keeps its
    // leading separator, which accounts for the blanks before the comma.
    w.docNewButtons[1]->click();
    slot = w.docs[1]->text();
  });
  EXPECT_EQ(preset, (QStringList{QStringLiteral("COMISSAO DOCUMENTOS NOTAS:  , 101 DO FOR :") + kRep +
                                     QStringLiteral("   DOCUMENTO 2 "),
                                 QString(), kRep}));
  EXPECT_EQ(slot, QStringLiteral("41"));
}

}  // namespace

namespace {

// The window is filled in, left through Button2 without confirming, and opened again from the same
// list. Nothing typed the first time may show up, or it could end in another batch's payables.
TEST_F(CommissionGeneration, EveryOpeningStartsWithoutThePlanAccountsInvoiceAndDocumentsOfTheLast) {
  addPaidOrder(1, kRep, 1000, 5, 1000);
  TPrincipal& list = listWith({1});
  generate(list, [](TgeraComissao& w) {
    fillAccounts(w);
    w.serie->setText(QStringLiteral("2"));
    w.nota->setText(QStringLiteral("345"));
    w.tiponota->setCurrentText(QStringLiteral("NFSe"));
    w.docs[1]->setText(QStringLiteral("7"));
    plan(w, "3", "30");
    w.Button2->click();
  });
  QStringList texts;
  // Starts at -1, so that the expected 0 cannot come from a callback that did not run.
  int rows = -1;
  generate(list, [&](TgeraComissao& w) {
    rows = w.gridparcela->rowCount();
    for (QLineEdit* edit : {w.partqtd, w.dias, w.planodeconta, w.centrodecusto, w.serie, w.nota, w.docs[0], w.docs[1], w.docs[2]})
      texts << edit->text();
    texts << w.tiponota->currentText() << w.Label23->text();
    w.Button2->click();
  });
  EXPECT_EQ(rows, 0);
  // Nine empty edits, the empty kind of invoice, and 0 as the number of the instalment being
  // edited.
  EXPECT_EQ(texts, (QStringList(9, QString()) << QString() << QStringLiteral("0")));
}

TEST_F(CommissionGeneration, SerieAndNotaTakeDigitsOnly) {
  addPaidOrder(1, kRep, 1000, 5, 1000);
  QStringList typed;
  generate(listWith({1}), [&](TgeraComissao& w) {
    // Real key strokes are sent because setText() does not pass through the restriction on what
    // can be typed.
    QTest::keyClicks(w.serie, QStringLiteral("A1b2"));
    QTest::keyClicks(w.nota, QStringLiteral("N-34x5"));
    typed << w.serie->text() << w.nota->text();
    w.Button2->click();
  });
  EXPECT_EQ(typed, (QStringList{QStringLiteral("12"), QStringLiteral("345")}));
}

TEST_F(CommissionGeneration, ABatchKeyIsTakenByAnyPayableNumberItBegins) {
  TestDatabase::instance().empty({"pagar"});
  // The numbers run from C0 to C199.
  for (int i = 0; i < 200; ++i)
    insertPayable(testDb(), {.numerodocumento = QStringLiteral("20230120100507123C%1").arg(i)});
  // A key is taken when a stored number starts with it: C19 is taken by C19 itself and by C190 to
  // C199. C1990 is free although C199 begins it, because the rule does not work the other way
  // round.
  struct Case {
    const char* key;
    bool taken;
  } cases[] = {{"20230120100507123C1", true},   {"20230120100507123C19", true}, {"20230120100507123C199", true},
               {"20230120100507123C1990", false}, {"20230120100507123C2000", false}, {"20230120100507124C1", false}};
  for (const Case& c : cases)
    EXPECT_EQ(payableKeyInUse(testDb(), QString::fromLatin1(c.key)), c.taken) << c.key;
  // The check reads a range of the index, never every payable or every index entry: rows
  // read one after another grow only by what reading the counters itself costs.
  const auto rowsScanned = [] {
    // These counters belong to the database session, so they must be read over the connection that
    // runs the checked query.
    SqlQuery q = testDb().prepare(
        QStringLiteral("SHOW SESSION STATUS WHERE Variable_name IN ('Handler_read_next', 'Handler_read_rnd_next')"));
    q.exec();
    qint64 rows = 0;
    while (q.next())
      rows += q.value(QStringLiteral("Value")).toLongLong();
    return rows;
  };
  // Two readings in a row give the cost of reading the counters, which is then taken off the
  // measured difference.
  const qint64 start = rowsScanned();
  const qint64 idle = rowsScanned() - start;
  const qint64 before = rowsScanned();
  payableKeyInUse(testDb(), QStringLiteral("20230120100507123C5"));
  // C5 begins 11 of the 200 numbers, C5 and C50 to C59. Reading that whole range stays below 20,
  // while a walk over the table would not.
  EXPECT_LT(rowsScanned() - before - idle, 20);
}

// The computed 100,00 is overwritten with 1234,5 before the plan is made. Both figures must reach
// the log, the typed one in the full form 1.234,50, with one row per order and the same text in
// each.
TEST_F(CommissionGeneration, EachOrdersLogKeepsTheComputedTotalBesideAnEditedOne) {
  addPaidOrder(1, kRep, 1000, 5, 1000);
  addPaidOrder(2, kRep, 1000, 5, 1000);
  generate(listWith({1, 2}), [](TgeraComissao& w) {
    EXPECT_EQ(w.partvalor->text(), QStringLiteral("100,00"));
    fillAccounts(w);
    w.partvalor->setText(QStringLiteral("1234,5"));
    plan(w, "1", "30");
    w.Button8->click();
  });
  ASSERT_EQ(messages(), QStringList{QStringLiteral("Gerado com sucesso !!")});
  SqlQuery key = testDb().prepare(QStringLiteral("SELECT numerodocumento FROM pagar"));
  ASSERT_TRUE(key.exec().next());
  // With a single instalment the payable's number is the batch key plus the digit 1, so dropping
  // the last character gives the key.
  const QString batch = key.value(QStringLiteral("numerodocumento")).toString().chopped(1);
  SqlQuery q = testDb().prepare(QStringLiteral("SELECT documento, tipo, usuario, descricao FROM log_pedido_venda ORDER BY documento"));
  q.exec();
  QStringList rows;
  while (q.next())
    rows << QStringList{q.value(QStringLiteral("documento")).toString(), q.value(QStringLiteral("tipo")).toString(),
                        q.value(QStringLiteral("usuario")).toString(), q.value(QStringLiteral("descricao")).toString()}
                .join(u'|');
  const QString description = QStringLiteral("Lote ") + batch + QStringLiteral(" comissão apurada 100,00 lançada 1.234,50");
  EXPECT_EQ(rows, (QStringList{QStringLiteral("1|Comissão gerada|USUARIO|") + description,
                               QStringLiteral("2|Comissão gerada|USUARIO|") + description}));
}

}  // namespace

namespace {

TEST_F(CommissionGeneration, AFailedInsertRollsTheWholeBatchBackAndKeepsTheWindowOpen) {
  addPaidOrder(1, kRep, 1000, 5, 1000);
  bool open = false;
  generate(listWith({1}), [&](TgeraComissao& w) {
    fillAccounts(w);
    plan(w, "1", "30");
    // The first payable is written, then its link fails as a server error that is no conflict.
    InjectedConflicts failing(QStringLiteral("pedido_venda_pag_comissao"), QStringLiteral("INSERT"), 1, 1406);
    w.Button8->click();
    // Read before Button2 closes the window, since what matters is its state right after the
    // failed confirm.
    open = w.isVisible();
    w.Button2->click();
  });
  EXPECT_TRUE(open);
  // A server error that is no conflict is reported as an error and not as the message about orders
  // already generated.
  EXPECT_EQ(ui.texts(UiEvent::Kind::Error).size(), 1u);
  EXPECT_TRUE(messages().isEmpty()) << messages().join(u'|').toStdString();  // no "Gerado com sucesso !!"
  // The payable written before the failing link must be gone too, and the orders' log must stay
  // empty.
  for (const char* table : {"pagar", "pedido_venda_pag_comissao", "log_pedido_venda"})
    EXPECT_EQ(count(table), 0) << table;
}

// Every key of this second but ten is taken by a payable number it begins; the batch
// draws until it finds a free one.
TEST_F(CommissionGeneration, ATakenBatchKeyIsDrawnAgain) {
  addPaidOrder(1, kRep, 1000, 5, 1000);
  const QString second = kNow.toString(QStringLiteral("yyyyMMddHHmmsszzz")) + u'C';
  // Four tables of ten digits give the numbers 0 to 9999. Multiples of 1000 are left out, and a 1
  // is added at the end as the number of the first instalment.
  testDb()
      .prepare(QStringLiteral(
          "INSERT INTO pagar (numerodocumento) SELECT CONCAT(:second, a.d * 1000 + b.d * 100 + c.d * 10 + e.d, '1')"
          " FROM (SELECT 0 AS d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4"
          " UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) a,"
          " (SELECT 0 AS d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4"
          " UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) b,"
          " (SELECT 0 AS d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4"
          " UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) c,"
          " (SELECT 0 AS d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4"
          " UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) e"
          " WHERE (a.d * 1000 + b.d * 100 + c.d * 10 + e.d) % 1000 <> 0"))
      .bind(QStringLiteral("second"), second)
      .exec();
  // 10000 less the ten multiples of 1000. If the seeding fell short, more keys would be free and
  // the test would prove little.
  ASSERT_EQ(count("pagar"), 9990);
  generate(listWith({1}), [](TgeraComissao& w) {
    fillAccounts(w);
    plan(w, "1", "30");
    w.Button8->click();
  });
  ASSERT_EQ(messages(), QStringList{QStringLiteral("Gerado com sucesso !!")});
  // The seeded rows have a number and nothing else, so the representative picks out the payable of
  // the batch.
  SqlQuery q = testDb().prepare(QStringLiteral("SELECT numerodocumento FROM pagar WHERE fornecedor = :rep"));
  q.bind(QStringLiteral("rep"), kRep);
  ASSERT_TRUE(q.exec().next());
  const QString number = q.value(QStringLiteral("numerodocumento")).toString();
  const QStringList free = {QStringLiteral("0"), QStringLiteral("1000"), QStringLiteral("2000"), QStringLiteral("3000"),
                            QStringLiteral("4000"), QStringLiteral("5000"), QStringLiteral("6000"), QStringLiteral("7000"),
                            QStringLiteral("8000"), QStringLiteral("9000")};
  ASSERT_TRUE(number.startsWith(second) && number.endsWith(u'1')) << number.toStdString();
  // Taking off the common beginning and the instalment digit leaves the drawn number: an ending of
  // C30001 gives 3000.
  EXPECT_TRUE(free.contains(number.mid(second.size()).chopped(1))) << number.toStdString();
  EXPECT_EQ(count("pagar"), 9991);
}

// The partner's overdue receivable marks the order whichever side of the association
// names the order's client; an association of two others does not.
TEST_F(CommissionGeneration, AnAssociatedClientsOverdueMarksTheOrderEitherWay) {
  addPaidOrder(1, kRep, 1000, 5, 1000);
  // The overdue amount is the partner's and not the order's client's, so a mark on the order can
  // come through the association alone.
  insertReceivable(testDb(), {.cliente = kPartner, .status = QStringLiteral("A"), .valor = 10.0,
                              .datavencimento = day(2023, 1, 18), .planodeconta = kAccount});
  const struct {
    const char* what;
    QString first, second;
    const char* mark;
  } cases[] = {{"client first", kClient, kPartner, "X"}, {"client second", kPartner, kClient, "X"}, {"others", kPartner, kOther, ""}};
  for (const auto& c : cases) {
    // Emptied for each case; an association left from the one before would mark the order in the
    // last case too.
    TestDatabase::instance().empty({"cliente_associacao"});
    insertRow(testDb(), QStringLiteral("cliente_associacao"), {{QStringLiteral("associado1"), c.first}, {QStringLiteral("associado2"), c.second}});
    QString shown;
    ui.clear();
    generate(listWith({1}), [&](TgeraComissao& w) {
      shown = w.pedidos->record(0).value(QStringLiteral("cr")).toString();
      w.Button2->click();
    });
    EXPECT_EQ(shown, QString::fromLatin1(c.mark)) << c.what;
  }
}

// The order is worth 0 although 1000 was received, so there is no value to take a share of. The
// commission must come out as 0; a NULL would show here as an empty text.
TEST_F(CommissionGeneration, AnOrderWhoseItemsTotalNothingEarnsNoCommission) {
  addPaidOrder(1, kRep, 0, 5, 1000);
  QStringList shown;
  generate(listWith({1}), [&](TgeraComissao& w) {
    shown << w.pedidos->record(0).value(QStringLiteral("valorcomissao")).toString() << w.tv->text() << w.partvalor->text();
    w.Button2->click();
  });
  EXPECT_EQ(shown, (QStringList{QStringLiteral("0"), QStringLiteral("Total Comissão: 0,00"), QStringLiteral("0,00")}));
  EXPECT_TRUE(ui.texts(UiEvent::Kind::Error).isEmpty());
}

TEST_F(CommissionGeneration, TheDocumentSlotsPickADocumentAndOpenIt) {
  addPaidOrder(1, kRep, 1000, 5, 1000);
  insertRow(testDb(), QStringLiteral("documentos_controle"),
            {{QStringLiteral("id"), 8}, {QStringLiteral("descricao"), QStringLiteral("RECIBO")}, {QStringLiteral("st"), QStringLiteral("N")}});
  // The handler plays the search window: it puts the id where a click on a row would and confirms.
  ui.onShow(QStringLiteral("TPesquisadocumento"), [](QDialog& d) {
    d.findChild<QLabel*>(QStringLiteral("selecionado"))->setText(QStringLiteral("8"));  // as a click on its row leaves it
    d.findChild<QPushButton*>(QStringLiteral("BitBtn2"))->click();                      // "&Confirma"
    return d.result();
  });
  QStringList slot;
  QStringList opened;
  generate(listWith({1}), [&](TgeraComissao& w) {
    w.docPickButtons[2]->click();
    slot << w.docs[2]->text() << w.docNames[2]->text();
    // Drops what was recorded so far, so that the list below holds the answer to the open button
    // alone.
    ui.clear();
    w.docOpenButtons[2]->click();
    opened = messages();
    w.Button2->click();
  });
  EXPECT_EQ(slot, (QStringList{QStringLiteral("8"), QStringLiteral("RECIBO")}));
  EXPECT_EQ(opened, QStringList{QStringLiteral("Pendente de envio de arquivo")});  // the store's answer for a file not yet sent
}

}  // namespace
