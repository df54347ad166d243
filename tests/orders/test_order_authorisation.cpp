/*
 * Tests how an order gets authorised, from the pure rules on items and document numbers up to the
 * list's button, the credit and overdue checks and the receivable of an order paid in advance. The
 * list tests insert an order, open the list on it, script the expected dialogs and answers, click,
 * and then compare messages, order status, log and item rows. Scripts have to be in place before
 * the click, because the dialogs run inside it. Together the refusals fix the order of the checks:
 * permission, credit, overdue instalments, item completion, and the confirmation question last.
 */
#include "orders/authorisation_rules.h"
#include "orders/infoduplicatas.h"
#include "orders/principal.h"
#include "shared/ui/window_registry.h"
#include "tests/orders/workflow_fixture.h"
#include "tests/support/test_database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <deque>
#include <optional>
#include <gtest/gtest.h>
#include <set>

namespace {

using LogRows = std::vector<std::pair<QString, QString>>;

const QString kApproved = QStringLiteral("Autorizado com Sucesso!!\r");
const QString kFinished = QStringLiteral("Autorizado e dado \"T\"ermino do embarque com Sucesso!!\r");
const QString kAdvanceSuffix = QStringLiteral(" Lançamento a receber gerado com sucesso");
const QString kOverdue =
    QStringLiteral("Pedido não autorizado !     \rCliente com parcelar em atraso e sem autorização do financeiro !!");

// Each row gives an item, the commission terms and either the completed item or the refusal text.
// An authorised price of zero or less is replaced by the requested price, and by the list price
// when none was requested: -1 with 0 requested and 8 listed becomes 8.
TEST(AuthorisationRules, ItemCompletion) {
  const AuthorisedItem complete{.tipocfop = QStringLiteral("Venda"), .qtd = 2, .valor = 8, .valorsolicitado = 10,
                                .valorautorizado = 9, .qtdautorizada = 2, .comissao = 5};
  // Changes a copy, so a row spells out only the fields that differ from the complete item.
  const auto with = [&](auto change) {
    AuthorisedItem item = complete;
    change(item);
    return item;
  };
  // The last terms set both flags on purpose: an order without commission has its 5 cleared to 0
  // and is still accepted, so the requirement must not be applied to the cleared value.
  const CompletionTerms plain, required{.commissionRequired = true}, without{.withoutCommission = true, .commissionRequired = true};
  const QString noPrice = QStringLiteral("Pedido não pode ser confirmado pois existem itens sem preço de venda !");
  const QString noQuantity = QStringLiteral("Pedido não pode ser confirmado pois existem itens sem Quantidade de venda !");
  const QString noCommission = QStringLiteral("Pedido não pode ser confirmado pois existem itens Sem informação de comissão !");
  const struct {
    const char* what;
    AuthorisedItem item;
    CompletionTerms terms;
    std::variant<AuthorisedItem, QString> expected;
  } cases[] = {
      {"complete already", complete, required, complete},
      {"price from the requested one", with([](auto& i) { i.valorautorizado = 0; }), plain,
       with([](auto& i) { i.valorautorizado = 10; })},
      {"price from the list when none was requested", with([](auto& i) { i.valorautorizado = -1; i.valorsolicitado = 0; }),
       plain, with([](auto& i) { i.valorautorizado = 8; i.valorsolicitado = 0; })},
      {"no price at all", with([](auto& i) { i.valorautorizado = 0; i.valorsolicitado = 0; i.valor = 0; }), plain, noPrice},
      {"the price is refused before the quantity",
       with([](auto& i) { i.valorautorizado = i.valorsolicitado = i.valor = 0; i.qtdautorizada = i.qtd = 0; }), plain, noPrice},
      {"quantity from the requested one", with([](auto& i) { i.qtdautorizada = 0; i.qtd = 3; }), plain,
       with([](auto& i) { i.qtdautorizada = 3; i.qtd = 3; })},
      {"no quantity", with([](auto& i) { i.qtdautorizada = 0; i.qtd = 0; }), plain, noQuantity},
      {"discount from the requested one", with([](auto& i) { i.descontoitemsolicitado = 4; }), plain,
       with([](auto& i) { i.descontoitemsolicitado = 4; i.descontoitemautorizado = 4; })},
      {"an authorised discount stays", with([](auto& i) { i.descontoitemsolicitado = 4; i.descontoitemautorizado = 1; }), plain,
       with([](auto& i) { i.descontoitemsolicitado = 4; i.descontoitemautorizado = 1; })},
      {"an order without commission clears it", complete, without, with([](auto& i) { i.comissao = 0; })},
      {"a sale needs a commission", with([](auto& i) { i.comissao = 0; }), required, noCommission},
      {"a bonus does not", with([](auto& i) { i.comissao = 0; i.tipocfop = QStringLiteral("Bonificação"); }), required,
       with([](auto& i) { i.comissao = 0; i.tipocfop = QStringLiteral("Bonificação"); })},
      {"unless configured", with([](auto& i) { i.comissao = 0; }), plain, with([](auto& i) { i.comissao = 0; })},
  };
  for (const auto& c : cases)
    EXPECT_EQ(completeItem(c.item, c.terms), c.expected) << c.what;
}

// The number is the time down to the millisecond followed by the drawn number without padding.
// 14:05:07.045 with draw 5 ends in 0455, which is taken, so both fives are rejected and 99999
// gives the result. The empty queue proves that the repeated five was really drawn and tested
// again.
TEST(AuthorisationRules, DocumentNumberIsDrawnAgainWhileTaken) {
  const QDateTime now(QDate(2024, 3, 18), QTime(14, 5, 7, 45));
  std::deque<int> draws = {5, 5, 99999};
  const std::set<QString> taken = {QStringLiteral("202403181405070455")};
  const QString number = uniqueDocumentNumber(
      now, [&] { const int d = draws.front(); draws.pop_front(); return d; },
      [&](const QString& n) { return taken.count(n) > 0; });
  EXPECT_EQ(number, QStringLiteral("2024031814050704599999"));
  EXPECT_TRUE(draws.empty());
}

// Base of the tests that click the list's authorise button. It holds the two halves they share:
// clicking with or without a scripted answer, and checking that a refusal left no trace.
class OrderAuthorisation : public WorkflowFixture {
protected:
  void SetUp() override {
    WorkflowFixture::SetUp();
    // With setting 158 at exactly "Sim" an authorised order stops at status A; with another
    // spelling it would go on to T and the tests expecting A would fail.
    insertConfig(testDb(), 158, QStringLiteral("Sim"));
  }

  // Without an answer the confirmation must not be asked: an unscripted question fails.
  void authorise(TPrincipal& list, std::optional<bool> answer = true) {
    if (answer)
      ui.answerQuestion(*answer);
    list.BitBtn2->click();
  }
  // Relies on orders inserted without a status starting at D, so D together with an empty log
  // means that nothing was authorised.
  void expectNotAuthorised(qint64 id) {
    EXPECT_EQ(order(id, "status").toString(), QStringLiteral("D"));
    EXPECT_TRUE(logRows(id).empty());
  }
};

TEST_F(OrderAuthorisation, StatusAndItems) {
  const qint64 approved = insertOrder(testDb(), {.status = QStringLiteral("A"), .more = kOrder});
  insertOrderItem(testDb(), {.order = approved, .more = kSaleItem});
  // Clicked without a scripted answer, so the refusal has to come before the confirmation
  // question.
  listOn(approved, QStringLiteral("1331")).BitBtn2->click();
  EXPECT_EQ(messages(), QStringList{QStringLiteral("status nao permite Autorização")});

  const qint64 empty = insertOrder(testDb(), {.more = kOrder});
  listOn(empty, QStringLiteral("1331")).BitBtn2->click();
  EXPECT_EQ(messages(), QStringList{QStringLiteral("Não e permitido autorizar pedido sem itens")});
  expectNotAuthorised(empty);
}

TEST_F(OrderAuthorisation, OnlyASaleOrderNeedsThePermissionThePassingCreditAndNoOverdueInstalment) {
  // This overdue instalment is there in every row below. The rows that expect the permission
  // message or the credit analysis therefore also prove that those checks come before the overdue
  // one, and the first row that transfers and shipments skip it.
  insertReceivable(testDb(), {.datavencimento = QDateTime(QDate(2024, 3, 1), QTime(0, 0)),
                              .more = merged(kReceivable, {{QStringLiteral("valor"), 100.0}})});
  // The limits lie around 1300: 100 still to be received plus 1200 for the sale item, 2 pieces at
  // 600. A limit equal to the sum passes and goes on to the overdue check, while 1299.99 is one
  // cent short and brings up the analysis. The permission rows use 1e6 so that credit cannot be
  // what stops them.
  const struct {
    const char* what;
    QStringList items;
    const char* codes;
    double limit;
    QString outcome;  // "A" authorised, "analysis" the credit analysis shown, else the message
  } cases[] = {
      {"transfer and shipment only", {"Remessa", "Transferencia"}, "", 0, "A"},
      {"with a sale item, without the code", {"Remessa", "Venda"}, "", 1e6, "Você não tem Permissão !"},
      {"a bonus is not a transfer", {"Bonificação"}, "", 1e6, "Você não tem Permissão !"},
      {"credit exceeded", {"Transferencia", "Venda"}, "1331", 1299.99, "analysis"},
      {"credit enough, overdue instalment", {"Venda"}, "1331", 1300, kOverdue},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    setLimit(c.limit);
    const qint64 id = insertOrder(testDb(), {.more = kOrder});
    QList<qint64> items;
    for (const QString& type : c.items)
      items << insertOrderItem(testDb(), {.order = id, .tipocfop = type,
                                          .more = merged(kSaleItem, {{QStringLiteral("valorautorizado"), 0.0}})});
    TPrincipal& list = listOn(id, QString::fromLatin1(c.codes));
    QString analysed;
    // The client label has to be read inside the handler, while the analysis is being shown; the
    // test compares it after the click.
    ui.onShow(QStringLiteral("Tanalizecli"), [&](QDialog& w) {
      analysed = w.findChild<QLabel*>(QStringLiteral("cliente"))->text();
      return int(QDialog::Accepted);
    });
    const QString& outcome = c.outcome;
    const bool authorised = outcome == QStringLiteral("A");
    // Only the row that is authorised gets an answer; in the others a question would itself be a
    // failure.
    authorise(list, authorised ? std::optional<bool>(true) : std::nullopt);
    if (authorised) {
      EXPECT_EQ(questions(), QStringList{QString::fromUtf8("Deseja Autorizar o Pedido \r%1 - ENTREGAR CEDO").arg(id)});
      EXPECT_EQ(questionTitles(), QStringList{QStringLiteral("Autorizar")});
      EXPECT_EQ(order(id, "status").toString(), QStringLiteral("A"));
      EXPECT_EQ(logRows(id), (LogRows{{QStringLiteral("Autorizado"), QString()}}));
      EXPECT_EQ(messages(), QStringList{kApproved});
      // Reads the list as well as the table, so the list must show the new status without being
      // reopened.
      EXPECT_EQ(shown(list, id, "status").toString(), QStringLiteral("A"));
      continue;
    }
    expectNotAuthorised(id);
    // The items were inserted with an authorised price of 0; finding it unchanged shows that these
    // refusals happen before any price is filled in.
    EXPECT_EQ(stored("pedido_venda_itens", items.first(), "valorautorizado").toDouble(), 0.0) << "items completed";
    if (outcome == QStringLiteral("analysis")) {
      EXPECT_EQ(analysed, kClient + QStringLiteral(" - Alfa"));
      EXPECT_TRUE(messages().isEmpty());
    } else {
      EXPECT_EQ(messages(), QStringList{outcome});
    }
  }
}

// An instalment due on Saturday or Sunday does not block on the following Monday, while one due on
// Friday blocks as early as Sunday. On a Tuesday there is no such grace: due on Monday already
// blocks.
TEST_F(OrderAuthorisation, OverdueInstalmentsAfterTheGraceDays) {
  // 2024-03-18 is a Monday.
  const QDate friday(2024, 3, 15), saturday(2024, 3, 16), sunday(2024, 3, 17), monday(2024, 3, 18);
  insertRow(testDb(), QStringLiteral("cliente"), {{QStringLiteral("cnpjcpf"), kPartner}, {QStringLiteral("rs"), QStringLiteral("Beta")}});
  // The partner is associado1 and the order's client associado2; through this link the partner's
  // overdue instalment blocks the client's order.
  insertRow(testDb(), QStringLiteral("cliente_associacao"),
            {{QStringLiteral("associado1"), kPartner}, {QStringLiteral("associado2"), kClient}});
  const struct {
    const char* what;
    QDate today;
    QDate due;
    QString client;
    QVariant financeAuthorisation;
    bool blocked;
  } cases[] = {
      {"Monday: due Friday", monday, friday, kClient, QVariant(), true},
      {"Monday: due Saturday", monday, saturday, kClient, QVariant(), false},
      {"Monday: due Sunday", monday, sunday, kClient, QVariant(), false},
      {"Tuesday: due Monday", monday.addDays(1), monday, kClient, QVariant(), true},
      {"Sunday: due Friday", sunday, friday, kClient, QVariant(), true},
      {"Sunday: due Saturday", sunday, saturday, kClient, QVariant(), false},
      {"the associated client's", monday, friday, kPartner, QVariant(), true},
      {"authorised by the finance", monday, friday, kClient, QStringLiteral("ANA"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Leaves the row's own instalment as the only one, otherwise a blocking row would also block
    // the ones after it.
    TestDatabase::instance().empty({"receber"});
    insertReceivable(testDb(), {.datavencimento = c.due.startOfDay(),
                                .more = merged(kReceivable, {{QStringLiteral("cliente"), c.client}})});
    // The previous row moved the clock, so it goes back to Monday before the order and the list
    // are made. It moves to the row's day only once the list is open, which means the overdue
    // check has to take its date at the click.
    clock.set(QDateTime(kMonday, QTime(9, 0)));
    const qint64 id = insertOrder(
        testDb(), {.more = merged(kOrder, {{QStringLiteral("Autorizafinaceiro"), c.financeAuthorisation}})});
    insertOrderItem(testDb(), {.order = id, .more = kSaleItem});
    TPrincipal& list = listOn(id, QStringLiteral("1331"));
    clock.set(QDateTime(c.today, QTime(9, 0)));
    // Rows that pass answer No, so the order stays at D in both kinds of row; being asked at all
    // is the proof that the overdue check let the order through.
    authorise(list, c.blocked ? std::nullopt : std::optional<bool>(false));
    if (c.blocked) {
      EXPECT_EQ(messages(), QStringList{kOverdue});
    } else {
      EXPECT_TRUE(messages().isEmpty());
      EXPECT_EQ(questions().size(), 1);
    }
    expectNotAuthorised(id);
  }
}

// Items are completed and stored one after the other, and a refusal does not undo the earlier
// ones. Of the three items the first is completed, the second refuses and the third must not be
// reached.
TEST_F(OrderAuthorisation, ItemsCompletedBeforeARefusalStayCompleted) {
  const struct {
    const char* what;
    Row refusing;
    const char* commissionRequired;
    const char* message;
  } cases[] = {
      {"no price", {{QStringLiteral("valorautorizado"), 0.0}, {QStringLiteral("valorsolicitado"), QVariant()}, {QStringLiteral("valor"), 0.0}},
       "", "Pedido não pode ser confirmado pois existem itens sem preço de venda !"},
      {"no quantity", {{QStringLiteral("qtdautorizada"), 0.0}, {QStringLiteral("qtd"), 0.0}}, "",
       "Pedido não pode ser confirmado pois existem itens sem Quantidade de venda !"},
      {"no commission", {{QStringLiteral("comissao"), 0.0}}, "Sim",
       "Pedido não pode ser confirmado pois existem itens Sem informação de comissão !"},
  };
  // Leaves price, quantity and discount all to be filled in, so the stored row shows whether an
  // item was completed.
  const Row incomplete = {{QStringLiteral("valorautorizado"), 0.0}, {QStringLiteral("qtdautorizada"), 0.0},
                          {QStringLiteral("descontoitemsolicitado"), 10.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Also removes the 158 inserted by SetUp, which is harmless here because no row gets as far as
    // choosing the final status.
    TestDatabase::instance().empty({"mconfig"});
    insertConfig(testDb(), 144, QString::fromLatin1(c.commissionRequired));
    const qint64 id = insertOrder(testDb(), {.more = kOrder});
    const qint64 first = insertOrderItem(testDb(), {.order = id, .more = merged(kSaleItem, incomplete)});
    // The row's values are laid over the incomplete ones, and both over the sale item, so the
    // refusing value wins where a column appears twice.
    const qint64 refusing = insertOrderItem(testDb(), {.order = id,
                                                       .more = merged(kSaleItem, merged(incomplete, c.refusing))});
    const qint64 after = insertOrderItem(testDb(), {.order = id, .more = merged(kSaleItem, incomplete)});
    authorise(listOn(id, QStringLiteral("1331")), std::nullopt);
    EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)});
    expectNotAuthorised(id);
    // 600 and 2 are the sale item's own price and quantity, copied into the authorised columns
    // that were inserted as 0.
    EXPECT_EQ(stored("pedido_venda_itens", first, "valorautorizado").toDouble(), 600.0);
    EXPECT_EQ(stored("pedido_venda_itens", first, "qtdautorizada").toDouble(), 2.0);
    EXPECT_EQ(stored("pedido_venda_itens", first, "descontoitemautorizado").toDouble(), 10.0);
    // The refusing item must not be stored half completed: its requested discount of 10 has not
    // reached the authorised column either.
    for (qint64 untouched : {refusing, after})
      EXPECT_EQ(stored("pedido_venda_itens", untouched, "descontoitemautorizado").toDouble(), 0.0);
    EXPECT_EQ(stored("pedido_venda_itens", after, "valorautorizado").toDouble(), 0.0);
  }
}

TEST_F(OrderAuthorisation, CommissionAndFinalStatusFollowTheirSettingsOnlyWhenExactlySim) {
  // Both settings are compared with their case: "SIM" in 158 does not hold the order at A, so it
  // ends at T, and "sim" in 144 does not require a commission, so an item with 0 passes. In the
  // last row the X clears the commission of 5 although 144 requires one.
  const struct {
    const char* what;
    const char* c144;
    const char* c158;
    const char* semcomissao;
    double commission;
    const char* status;
    double storedCommission;
  } cases[] = {
      {"approved", "Sim", "Sim", "", 5, "A", 5},
      {"straight to T", "Sim", "SIM", "", 5, "T", 5},
      {"commission not required", "sim", "Sim", "", 0, "A", 0},
      {"an order without commission", "Sim", "Sim", "X", 5, "A", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp has already inserted a 158; without emptying the table the row's own value would be a
    // second entry for the same code.
    TestDatabase::instance().empty({"mconfig"});
    insertConfig(testDb(), 144, QString::fromLatin1(c.c144));
    insertConfig(testDb(), 158, QString::fromLatin1(c.c158));
    const qint64 id = insertOrder(
        testDb(), {.more = merged(kOrder, {{QStringLiteral("semcomissao"), QString::fromLatin1(c.semcomissao)}})});
    const qint64 item = insertOrderItem(testDb(), {.order = id,
                                                   .more = merged(kSaleItem,
                                                                  {{QStringLiteral("comissao"), c.commission}})});
    authorise(listOn(id, QStringLiteral("1331")));
    EXPECT_EQ(order(id, "status").toString(), QString::fromLatin1(c.status));
    EXPECT_EQ(messages(), QStringList{QString::fromLatin1(c.status) == QStringLiteral("A") ? kApproved : kFinished});
    EXPECT_EQ(stored("pedido_venda_itens", item, "comissao").toDouble(), c.storedCommission);
  }
}

// Completion is stored before the question is asked, so answering No leaves the order at D but
// keeps the filled prices.
TEST_F(OrderAuthorisation, NoIsSilentAndKeepsTheCompletedItems) {
  const qint64 id = insertOrder(testDb(), {.more = kOrder});
  const qint64 item = insertOrderItem(testDb(), {.order = id,
                                                 .more = merged(kSaleItem,
                                                                {{QStringLiteral("valorautorizado"), 0.0},
                                                                 {QStringLiteral("valorsolicitado"), 550.0}})});
  TPrincipal& list = listOn(id, QStringLiteral("1331"));
  authorise(list, false);
  EXPECT_TRUE(messages().isEmpty());
  expectNotAuthorised(id);
  EXPECT_EQ(stored("pedido_venda_itens", item, "valorautorizado").toDouble(), 550.0);
  // 2 pieces at the price of 550 just filled in; the list can show 1100 only if it is read again
  // after a No as well.
  EXPECT_EQ(shown(list, id, "totproduto").toDouble(), 1100.0) << "the list was not read again";
}

// Orders paid in advance. Authorising one opens a dialog that creates a receivable and links it to
// the order through receberavista, unless one is linked already.
class AdvancePayment : public OrderAuthorisation {
protected:
  void SetUp() override {
    OrderAuthorisation::SetUp();
    setLimit(0);  // the credit check would stop any order that is not paid in advance
    // The accounts are stored with padded codes, while the settings below say "1.2" and "1.1"; the
    // receivable must end up with the padded form.
    insertRow(testDb(), QStringLiteral("planodecontas"),
              {{QStringLiteral("codigo"), QStringLiteral("001.002")}, {QStringLiteral("descricao"), QStringLiteral("Vendas antecipadas")}});
    insertRow(testDb(), QStringLiteral("centrodecusto"),
              {{QStringLiteral("codigo"), QStringLiteral("001.001")}, {QStringLiteral("descricao"), QStringLiteral("Comercial")}});
    insertRow(testDb(), QStringLiteral("conta"), {{QStringLiteral("codigo"), 7}, {QStringLiteral("descricao"), QStringLiteral("Banco Sete")}});
    // 38 and 39 become jurosmes 1.5 and multa 2.25, so a decimal comma and a decimal point are
    // both understood. 40 and 41 are stored as they stand. 42, 43 and 103 prefill the dialog with
    // cost centre 1.1, plan 1.2 and bank account 7.
    const std::pair<int, const char*> configs[] = {{38, "1,5"}, {39, "2.25"}, {40, "1"}, {41, "2"},
                                                   {42, "1.1"}, {43, "1.2"}, {103, "7"}};
    for (const auto& [code, value] : configs)
      insertConfig(testDb(), code, QString::fromLatin1(value));
  }

  // A null receivable means that none is linked yet, which is what makes the authorisation open
  // the dialog.
  qint64 advanceOrder(const QVariant& receivable = QVariant()) {
    const qint64 id = insertOrder(testDb(), {.more = merged(kOrder,
                                                            {{QStringLiteral("tipopag"), QStringLiteral("ANTECIPADO")},
                                                             {QStringLiteral("receberavista"), receivable}})});
    insertOrderItem(testDb(), {.order = id, .more = kSaleItem});
    return id;
  }

  // The dialog as the user leaves it: the days after due date chosen, then a button.
  void whenAsked(const char* button, std::function<void()> meanwhile = {}) {
    // The handler runs later, inside the click, so the callback is captured by value; the button
    // name is kept as a pointer and has to be a string literal. The cast holds because the script
    // is registered under this dialog's own name.
    ui.onShow(QStringLiteral("Tinfoduplicatas"), [this, button, meanwhile](QDialog& d) {
      auto& dialog = static_cast<Tinfoduplicatas&>(d);
      // Showing the dialog resets its days and its confirmation mark, so it has to come before the
      // days are chosen.
      d.show();
      filled = {dialog.planodeconta->text(), dialog.centrodecusto->text(), dialog.contabanco->text()};
      dialog.datacompensacao->setCurrentIndex(dialog.datacompensacao->findText(QStringLiteral("3")));
      // Runs with the dialog filled in but not yet confirmed, the moment at which another user's
      // change matters.
      if (meanwhile)
        meanwhile();
      dialog.findChild<QPushButton*>(QString::fromLatin1(button))->click();
      return d.result();
    });
  }

  QStringList filled;
};

TEST_F(AdvancePayment, TheConfirmedDialogCreatesTheReceivableAndLinksIt) {
  const qint64 id = advanceOrder();
  whenAsked("BitBtn2");
  authorise(listOn(id, QStringLiteral("1331")));
  EXPECT_EQ(filled, (QStringList{QStringLiteral("1.2"), QStringLiteral("1.1"), QStringLiteral("7")}));
  EXPECT_EQ(messages(), QStringList{kApproved + kAdvanceSuffix});
  EXPECT_EQ(order(id, "status").toString(), QStringLiteral("A"));
  // Stops the test here if there is no single receivable, since everything below reads that row.
  ASSERT_EQ(count("receber"), 1);
  const qint64 receivable = order(id, "receberavista").toLongLong();
  const struct {
    const char* column;
    QVariant value;
  } columns[] = {
      {"parcela", QStringLiteral("1/1")}, {"bancopagamento", 7}, {"valor", 1200.0}, {"multa", 2.25}, {"jurosmes", 1.5},
      {"valorporcentagemjuros", QStringLiteral("1")}, {"valorporcentagemmulta", QStringLiteral("2")},
      {"descricao", QStringLiteral("Automatico via Pedido para pagamento avista ou antecipado -> %1").arg(id)},
      {"cliente", kClient}, {"planodeconta", QStringLiteral("001.002")}, {"centrodecusto", QStringLiteral("001.001")},
      {"datavencimento", kShipment}, {"datacompensacao", kShipment.addDays(3)}, {"datalancamento", kMonday.startOfDay()},
      {"graudeprioridade", 1}, {"status", QStringLiteral("A")}, {"localdb", windows().session().login.base},
      {"serie", 0}, {"nota", 0}, {"codigobarras", QString()}, {"NFexNFCe", QString()},
  };
  // Compared as text, so that the type the database returns for a column need not match the type
  // written in the table above.
  for (const auto& c : columns)
    EXPECT_EQ(stored("receber", receivable, c.column).toString(), c.value.toString()) << c.column;
  // The test clock stands at 09:00:00.000 on the Monday, which fixes the first 17 digits; only the
  // one to five drawn digits at the end vary.
  EXPECT_TRUE(stored("receber", receivable, "numerodocumento").toString().contains(
      QRegularExpression(QStringLiteral("^20240318090000000[0-9]{1,5}$"))));
  // The issue date is taken from the real clock and not from the test clock, hence the comparison
  // with a tolerance of two minutes.
  EXPECT_LT(qAbs(stored("receber", receivable, "dataemissao").toDateTime().secsTo(QDateTime::currentDateTime())), 120);
}

TEST_F(AdvancePayment, TheCancelledDialogEndsTheAuthorisation) {
  const qint64 id = advanceOrder();
  whenAsked("BitBtn1");
  // No answer is scripted, so cancelling has to end the authorisation before the confirmation
  // question.
  authorise(listOn(id, QStringLiteral("1331")), std::nullopt);
  EXPECT_TRUE(messages().isEmpty());
  expectNotAuthorised(id);
  EXPECT_EQ(count("receber"), 0);
}

TEST_F(AdvancePayment, ALinkedReceivableIsNotCreatedAgain) {
  const qint64 id = advanceOrder(insertReceivable(testDb(), {.more = kReceivable}));
  authorise(listOn(id, QStringLiteral("1331")));  // no dialog: an unscripted one fails the test
  // The suffix is expected for a receivable that was already linked too; the count below is what
  // shows that none was added.
  EXPECT_EQ(messages(), QStringList{kApproved + kAdvanceSuffix});
  EXPECT_EQ(order(id, "status").toString(), QStringLiteral("A"));
  EXPECT_EQ(count("receber"), 1);
}

// Paying in advance avoids the credit check but not the overdue one. That check comes after the
// receivable has been created, and its refusal does not take the receivable back: the count of 2
// is the overdue one plus the new one.
TEST_F(AdvancePayment, TheOverdueCheckStillAppliesAndTheReceivableStaysLinked) {
  insertReceivable(testDb(), {.datavencimento = QDateTime(QDate(2024, 3, 1), QTime(0, 0)), .more = kReceivable});
  const qint64 id = advanceOrder();
  whenAsked("BitBtn2");
  authorise(listOn(id, QStringLiteral("1331")), std::nullopt);
  EXPECT_EQ(messages(), QStringList{kOverdue});
  EXPECT_EQ(count("receber"), 2);
  EXPECT_GT(order(id, "receberavista").toInt(), 0);
}

TEST_F(AdvancePayment, AnOrderChangedMeanwhileGetsNoReceivable) {
  const qint64 id = advanceOrder();
  // The status changes while the dialog is open, after the authorisation has read the order. The
  // confirmed dialog must then leave neither a receivable nor a link, and must keep the other
  // user's P.
  whenAsked("BitBtn2", [id] { changeByAnotherUser(id, {{QStringLiteral("status"), QStringLiteral("P")}}); });
  authorise(listOn(id, QStringLiteral("1331")), std::nullopt);
  EXPECT_EQ(messages(), QStringList{QStringLiteral("Pedido alterado por outro usuário, atualize a lista !")});
  EXPECT_EQ(count("receber"), 0);
  EXPECT_TRUE(order(id, "receberavista").isNull());
  EXPECT_EQ(order(id, "status").toString(), QStringLiteral("P"));
}

// Tests the dialog on its own, without an order or an authorisation; the registry owns the window
// that open returns.
class ReceivableDialog : public WorkflowFixture {
protected:
  Tinfoduplicatas& open() {
    openModule(QStringLiteral("1324"));
    insertRow(testDb(), QStringLiteral("planodecontas"),
              {{QStringLiteral("codigo"), QStringLiteral("001.002")}, {QStringLiteral("descricao"), QStringLiteral("Vendas")}});
    insertRow(testDb(), QStringLiteral("centrodecusto"),
              {{QStringLiteral("codigo"), QStringLiteral("001.001")}, {QStringLiteral("descricao"), QStringLiteral("Comercial")}});
    insertRow(testDb(), QStringLiteral("conta"), {{QStringLiteral("codigo"), 7}, {QStringLiteral("descricao"), QStringLiteral("Banco Sete")}});
    return windows().get<Tinfoduplicatas>();
  }
};

TEST_F(ReceivableDialog, ConfirmsOnlyKnownCodesAndNormalisesThem) {
  Tinfoduplicatas& d = open();
  // Only one refusal is shown at a time: with centre and account both empty, the centre is named.
  // "7X" must not pass for account 7. The confirmed row has to stay last, because the checks after
  // the loop read the fields it leaves behind.
  const struct {
    const char* plan;
    const char* centre;
    const char* account;
    const char* refusal;  // nullptr: confirmed
  } cases[] = {
      {"1.2", "1.9", "7", "Centro de custo não informado"},
      {"1.9", "1.1", "7", "Plano de contas não informado"},
      {"1.2", "1.1", "77", "conta bancaria não informada"},
      {"1.2", "1.1", "7X", "conta bancaria não informada"},
      {"1.2", "", "", "Centro de custo não informado"},
      {"1.2", "1.1", "7", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.account);
    d.show();
    ui.clear();
    d.planodeconta->setText(QString::fromLatin1(c.plan));
    d.centrodecusto->setText(QString::fromLatin1(c.centre));
    d.contabanco->setText(QString::fromLatin1(c.account));
    d.BitBtn2->click();
    EXPECT_EQ(messages(), c.refusal ? QStringList{QString::fromUtf8(c.refusal)} : QStringList());
    // The flg box tells the caller that the dialog was confirmed, so it must stay unchecked after
    // a refusal, which also keeps the dialog open.
    EXPECT_EQ(d.flg->isChecked(), !c.refusal);
    EXPECT_EQ(d.isVisible(), c.refusal != nullptr);
    // Hidden so that the next round's show is a real showing again and resets the dialog.
    d.hide();
  }
  // Confirming rewrites the short codes, 1.2 to 001.002, and fills in the descriptions found for
  // them.
  EXPECT_EQ(d.planodeconta->text(), QStringLiteral("001.002"));
  EXPECT_EQ(d.centrodecusto->text(), QStringLiteral("001.001"));
  EXPECT_EQ(d.dplanodecontas->text(), QStringLiteral("Vendas"));
  EXPECT_EQ(d.dcentrodecusto->text(), QStringLiteral("Comercial"));
  EXPECT_EQ(d.dconta->text(), QStringLiteral("Banco Sete"));
}

TEST_F(ReceivableDialog, ShowingResetsItAndClosingOrGoingBackIsACancellation) {
  Tinfoduplicatas& d = open();
  for (const bool byFrame : {true, false}) {
    // Leaves a confirmation and a number of days as if from an earlier use, so that the reset on
    // showing has something to undo.
    d.flg->setChecked(true);
    d.datacompensacao->setCurrentIndex(5);
    d.show();
    EXPECT_EQ(d.datacompensacao->currentText(), QStringLiteral("0"));
    EXPECT_FALSE(d.flg->isChecked());
    // Valid codes are typed first, so the box stays unchecked because of the cancellation and not
    // because of a refused code.
    d.planodeconta->setText(QStringLiteral("1.2"));
    d.centrodecusto->setText(QStringLiteral("1.1"));
    d.contabanco->setText(QStringLiteral("7"));
    if (byFrame)
      d.close();
    else
      d.BitBtn1->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.flg->isChecked());
  }
  EXPECT_EQ(d.datacompensacao->count(), 16);
  EXPECT_EQ(d.contabanco->maxLength(), 45);
}

}  // namespace
