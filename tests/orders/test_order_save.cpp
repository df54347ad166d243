/*
 * Drives the order form through its own widgets and checks what saving and closing leave in the
 * database. The payment rules and the insert are first tested alone; the other tests open the form
 * with newOrder or editOrder, click, and read the result back through stored, logRows and
 * linkMarks. Dialogs, questions and file choices are answered by handlers and answers given to ui
 * beforehand, and ui also records the messages, so it is cleared where only later ones should
 * count. With configuration 166 set to Sim a saved order waits as P until the closing checks
 * release it as D; without it, saving stores D at once.
 */
#include "documents/cad_pattipoobjeto.h"
#include "documents/documentos.h"
#include "orders/closing_rules.h"
#include "orders/order_items_page.h"
#include "orders/order_save_sql.h"
#include "orders/principal.h"
#include "shared/core/module_db.h"
#include "shared/ui/additional_fields/additional_fields_editor.h"
#include "shared/ui/data_grid.h"
#include "shared/ui/window_registry.h"
#include "tests/orders/order_form_fixture.h"
#include "tests/support/files.h"
#include "tests/support/ftp_server.h"
#include "tests/support/test_database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(ClosingRules, PaymentTermsAgainstTheItems) {
  // With instalments the type must be PRAZO, the means 14, and the instalments less than 1.00 away
  // from the sales: against 1,000.00 both 999.50 and 1,000.99 pass, while 999.00 and 1,001.00 are
  // refused. Without instalments 14 is refused for each type tried, and PRAZO passes only with 90.
  // The rows with several faults show which refusal comes first.
  const struct {
    bool instalments;
    const char* type;
    const char* means;
    double sum, sales;
    const char* refusal;  // nullptr: accepted
  } cases[] = {
      {true, "A Vista ", "14", 100, 100, "Tipo de pagamento diferente de a prazo não aceita parcelas"},
      {true, "ANTECIPADO", "01", 100, 100, "Tipo de pagamento diferente de a prazo não aceita parcelas"},
      {true, "PRAZO", "01", 100, 100, "Forma de pagamento diferente de 14 para parcelas não aceito"},
      {true, "PRAZO", "14", 999.50, 1000, nullptr},
      {true, "PRAZO", "14", 1000.99, 1000, nullptr},
      {true, "PRAZO", "14", 999.00, 1000,
       "Valor dos produtos sem bonificação e doação :1.000,00 diferente do valor das parcelas a receber :999,00"},
      {true, "PRAZO", "14", 1001.00, 1000,
       "Valor dos produtos sem bonificação e doação :1.000,00 diferente do valor das parcelas a receber :1.001,00"},
      {false, "A Vista ", "01", 0, 1000, nullptr},
      {false, "ANTECIPADO", "14", 0, 1000, "Para pagamento diferente de a a prazo não aceito forma 14"},
      {false, "PRAZO", "90", 0, 1000, nullptr},
      {false, "PRAZO", "14", 0, 1000, "Falta informar a forma de pagamento"},
      {false, "PRAZO", "01", 0, 1000, "Falta informar a forma de pagamento"},
  };
  for (const auto& c : cases) {
    const auto refusal = paymentTermsRefusal({c.instalments, QString::fromUtf8(c.type), QString::fromLatin1(c.means), c.sum, c.sales});
    // An accepted case becomes the word "accepted" on both sides, so a wrong refusal and a missing
    // one both show as a readable difference of texts.
    EXPECT_EQ(refusal.value_or(QStringLiteral("accepted")), c.refusal ? QString::fromUtf8(c.refusal) : QStringLiteral("accepted"))
        << c.type << " " << c.means << " " << c.sum;
  }
}

// Two users saving in the same second may draw the same code; each finds its own order.
TEST(OrderInsert, AnswersTheInsertedOrderEvenWhenAnotherCarriesTheSameCode) {
  // This row carries the code first, so finding the new order by its code could answer the wrong
  // one.
  const qint64 other = insertOrder(testDb(), {.more = {{QStringLiteral("codigo"), QStringLiteral("20240318090000123")}}});
  const auto [id, data] = insertOrder(testDb(), QStringLiteral("20240318090000123"),
                                      {{QStringLiteral("cliente"), QStringLiteral("22333444000155")}}, QDate(2024, 3, 28));
  EXPECT_NE(id, other);
  SqlQuery q = testDb().prepare(QStringLiteral("SELECT cliente, data FROM pedido_venda_cabecalho WHERE id = :id"));
  ASSERT_TRUE(q.bind(QStringLiteral("id"), id).exec().next());
  EXPECT_EQ(q.value(QStringLiteral("cliente")).toString(), QStringLiteral("22333444000155"));
  // The time answered must be the one in the row, so that the caller and the table agree on it.
  EXPECT_EQ(q.value(QStringLiteral("data")).toDateTime(), data);
}

class OrderSave : public SavedOrderForm {
protected:
  // A new order with every header field filled, ready to save.
  Tcadastro& newOrder() {
    openModule(QStringLiteral("13241325"));
    Tcadastro& form = windows().get<Tcadastro>();
    // The handler shows the form and answers at once, so openNew returns while the form stays open
    // for the test to work on.
    ui.onShow(QStringLiteral("Tcadastro"), [](QDialog& d) {
      d.show();
      return int(QDialog::Accepted);
    });
    EXPECT_TRUE(form.openNew());
    // Drops what the opening recorded, so a test that expects an exact list of messages sees only
    // those of its own steps.
    ui.clear();
    // The representative, the client and the stock location are the fields without which the save
    // refuses, as ChecksBeforeAnythingIsWritten shows.
    form.fornecedor->setText(kRep);
    form.cliente->setText(kClient);
    form.localestoque->setCurrentIndex(0);
    return form;
  }
};

// A new order, saved pending, takes its items and instalments in the same opening; the
// closing refuses until the instalments match, and then releases the order.
TEST_F(OrderSave, APendingOrderIsCompletedAndReleasedInTheOpeningThatSavedIt) {
  // Makes the first save leave the order pending, which is what gives the closing something to
  // release.
  insertConfig(testDb(), 166, QStringLiteral("Sim"));
  Tcadastro& f = newOrder();
  f.salvar->click();
  const qint64 id = f.orderId();
  ASSERT_EQ(stored(id, "status").toString(), QStringLiteral("P"));
  EXPECT_EQ(f.st->text(), QStringLiteral("P"));
  // Four units at 250.00 make sales of 1,000.00, the amount the instalments have to reach.
  insertOrderItem(testDb(), {.order = id, .qtd = 4.0, .qtdautorizada = 4.0, .valor = 250.0, .valorsolicitado = 250.0,
                             .valorautorizado = 250.0, .descontoitemsolicitado = 0.0});
  // The item was written straight to the database, so the page has to read its rows again to show
  // it.
  f.itens->atualizarClick();
  f.FORMA->setCurrentText(QStringLiteral("14=Duplicata Mercantil"));
  f.TIPOPAG->setCurrentText(QStringLiteral("PRAZO"));
  f.dias->setText(QStringLiteral("30"));
  // Clears the record first, so the check for errors concerns this instalment alone, and names the
  // amount if it fails.
  const auto addInstalment = [&](const char* amount) {
    ui.clear();
    f.valorparcela->setText(QString::fromLatin1(amount));
    f.BitBtn6->click();
    EXPECT_EQ(ui.texts(UiEvent::Kind::Error), QStringList{}) << amount;
  };
  // 600.00 of 1,000.00 is far outside the tolerance, so the closing must refuse. The later 400.00
  // fills the gap exactly.
  addInstalment("600");
  ui.clear();
  f.BitBtn1->click();  // "&Voltar"
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message),
            QStringList{QStringLiteral("Valor dos produtos sem bonificação e doação :1.000,00 diferente do valor das parcelas a receber :600,00")});
  // A refusal has to leave the form open, since the missing instalment is entered in this same
  // opening.
  EXPECT_TRUE(f.isVisible());
  addInstalment("400");
  f.BitBtn1->click();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(stored(id, "status").toString(), QStringLiteral("D"));

  // Saved again from a later opening: pending while saved, released by the closing.
  Tcadastro& again = editOrder(id);
  // For an order that already exists one click both saves and closes, whereas the first save of
  // the new order left the form open.
  again.salvar->click();
  EXPECT_EQ(ui.texts(UiEvent::Kind::Error), QStringList{});
  EXPECT_FALSE(again.isVisible());
  EXPECT_EQ(stored(id, "status").toString(), QStringLiteral("D"));
}

// The module's server is out of reach until the guard ends: its connection is closed and
// every try to open it again goes to a port where nobody listens.
class ServerOutOfReach {
public:
  // Closing comes first, because a changed port has no effect on an open connection, only on the
  // next attempt to open it.
  ServerOutOfReach() : connection_(moduleDb().connection()), port_(connection_.port()) {
    connection_.close();
    connection_.setPort(1);
  }
  // Puts the port back but leaves the connection closed, so the next use of the module's database
  // has to open it. Without this the next round of the test could not load the order.
  ~ServerOutOfReach() {
    connection_.close();
    connection_.setPort(port_);
  }

private:
  // QSqlDatabase objects of one name share the connection, so closing this copy closes the
  // module's. It is declared before port_ because the port is read from it while the members are
  // built.
  QSqlDatabase connection_;
  int port_;
};

// Esc and the close box take the closing procedure's road, as "&Voltar" does; and leaving
// needs no server.
TEST_F(OrderSave, EveryWayOutOfTheFormRunsTheClosingChecks) {
  insertConfig(testDb(), 166, QStringLiteral("Sim"));
  // Stored as pending, so a closing that wrongly let the order through would show as status D.
  const qint64 id = insertOrder(testDb(), {.more = merged(kOrder, {{QStringLiteral("status"), QStringLiteral("P")}})});
  insertRow(testDb(), QStringLiteral("pedido_venda_formadepagamento"),
            {{QStringLiteral("codigocabecalho"), id}, {QStringLiteral("valor"), 10.0}});
  // Each way is run twice on one opening: first with the checks able to refuse, then with the
  // server out of reach.
  const std::pair<const char*, std::function<void(Tcadastro&)>> waysOut[] = {
      {"Voltar", [](Tcadastro& f) { f.BitBtn1->click(); }},
      {"Esc", [](Tcadastro& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
      {"close box", [](Tcadastro& f) { f.close(); }},
  };
  for (const auto& [way, leave] : waysOut) {
    SCOPED_TRACE(way);
    Tcadastro& f = editOrder(id);
    // Means 01 with an instalment on record breaks the payment rules, so each way out meets the
    // same refusal if it runs the checks.
    f.FORMA->setCurrentText(QStringLiteral("01=Dinheiro"));
    f.TIPOPAG->setCurrentText(QStringLiteral("PRAZO"));
    leave(f);
    EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{QStringLiteral("Forma de pagamento diferente de 14 para parcelas não aceito")});
    EXPECT_TRUE(f.isVisible());
    // Once the checks cannot reach the server, the form still lets the user go.
    {
      // The guard lasts to the end of this block. The tests read with their own connection, which
      // it does not touch.
      const ServerOutOfReach unreachable;
      // Removes the refusal recorded above, so exactly one error is counted for the failed
      // attempt.
      ui.clear();
      leave(f);
      EXPECT_FALSE(f.isVisible());
      EXPECT_EQ(ui.texts(UiEvent::Kind::Error).size(), 1);
    }
    // Leaving without the checks releases nothing. The next round also needs the order to be
    // pending still.
    EXPECT_EQ(stored(id, "status").toString(), QStringLiteral("P"));
  }
}

TEST_F(OrderSave, ANewOrderStartsWithoutThePreviousOrdersInstalmentEntry) {
  Tcadastro& f = newOrder();
  // Typed but never added as an instalment, so these values exist only in the form's fields.
  f.valorparcela->setText(QStringLiteral("100"));
  f.dias->setText(QStringLiteral("30"));
  f.dtparcela->setDate(QDate(2024, 6, 1));
  Tcadastro& next = newOrder();
  EXPECT_EQ(next.valorparcela->text(), QString());
  EXPECT_EQ(next.dias->text(), QString());
  // The date has no blank state to return to, so it goes back to the current day of the tests.
  EXPECT_EQ(next.dtparcela->date(), kToday);
}

// "id=vinculo" of every stored document, by id.
QStringList linkMarks() {
  // Sorted by id so the result can be compared with a fixed list. An unlinked document gives
  // "10=", whether its mark is null or empty, and a linked one "10=X".
  SqlQuery q = testDb().prepare(QStringLiteral("SELECT id, vinculo FROM documentos_controle ORDER BY id"));
  q.exec();
  QStringList marks;
  while (q.next())
    marks << q.value(QStringLiteral("id")).toString() + u'=' + q.value(QStringLiteral("vinculo")).toString();
  return marks;
}

TEST_F(OrderSave, ANewOrderWritesEveryHeaderColumn) {
  // Document 44 starts unlinked, so the X expected at the end can come only from this save.
  insertRow(testDb(), QStringLiteral("documentos_controle"), {{QStringLiteral("id"), 44}, {QStringLiteral("vinculo"), QString()}});
  Tcadastro& f = newOrder();
  f.Transportadora->setText(QStringLiteral("33444555000166"));
  // One field fills two columns: the planned shipment and the planned invoicing both become
  // 2024-04-01.
  f.prevfat->setDate(QDate(2024, 4, 1));
  f.prevent->setDate(QDate(2024, 4, 5));
  f.tipofrete->setCurrentText(QStringLiteral("FOB"));
  // The apostrophe has to survive the way into the SQL, and the text is stored in capitals, accent
  // included: OBS D'ÁGUA.
  f.descricao->setText(QStringLiteral("obs d'água"));
  // Spaces and leading zeros are dropped, so the column holds the number 44. Slots left empty are
  // stored as 0.
  f.docs[1]->setText(QStringLiteral(" 0044 "));
  f.email->setText(QStringLiteral("B@EX.COM"));
  f.contato->setText(QStringLiteral("ANA"));
  f.telefone->setText(QStringLiteral("1133"));
  f.emilxml->setText(QStringLiteral("X@EX.COM"));
  f.endereco->setText(QStringLiteral("RUA A"));
  f.bairro->setText(QStringLiteral("CENTRO"));
  f.cep->setText(QStringLiteral("01310100"));
  f.cidade->setText(QStringLiteral("SAO PAULO"));
  f.uf->setCurrentText(QStringLiteral("SP"));
  f.cmun->setText(QStringLiteral("3550308"));
  f.cpais->setText(QStringLiteral("1058"));
  f.pais->setText(QStringLiteral("BRASIL"));
  f.TIPOPAG->setCurrentText(QStringLiteral("ANTECIPADO"));
  f.infendentreganfe->setCurrentText(QStringLiteral("NÃO"));
  f.salvar->click();
  ASSERT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{QStringLiteral("Salvo com sucesso")});
  const qint64 id = f.orderId();
  ASSERT_GT(id, 0);
  // After its first save the form works on an existing order, so a second click would update and
  // not insert again.
  EXPECT_EQ(f.status->text(), QStringLiteral("Alterar"));
  // Configuration 166 is not set in this test, so the order skips the pending state.
  EXPECT_EQ(f.st->text(), QStringLiteral("D"));

  // The code is the representative's number followed by the tests' clock, 2024-03-19 10:00:00
  // written as 20240319100000.
  const struct {
    const char* column;
    QVariant value;
  } columns[] = {
      {"codigo", kRep + QStringLiteral("20240319100000")}, {"representacao", kRep}, {"cliente", kClient},
      {"fornecedor_frete", QStringLiteral("33444555000166")}, {"data_prog_embarque", QDateTime(QDate(2024, 4, 1), QTime(0, 0))},
      {"data_prev_faturamento", QDateTime(QDate(2024, 4, 1), QTime(0, 0))},
      {"data_prev_entrega", QDateTime(QDate(2024, 4, 5), QTime(0, 0))}, {"ciffob", QStringLiteral("FOB")},
      {"status", QStringLiteral("D")}, {"evento", 0}, {"tipoformadepagamento", QStringLiteral("Data Faturamento")},
      {"obs", QStringLiteral("OBS D'ÁGUA")}, {"doc1", 0}, {"doc2", 44}, {"doc5", 0}, {"localdeestoque", 3},
      {"semcomissao", QStringLiteral(" ")}, {"emailboleto", QStringLiteral("B@EX.COM")}, {"nomecontato", QStringLiteral("ANA")},
      {"telefonecontato", QStringLiteral("1133")}, {"emailxml", QStringLiteral("X@EX.COM")},
      {"entrega_endereco", QStringLiteral("RUA A")}, {"entrega_bairro", QStringLiteral("CENTRO")},
      {"entrega_cep", QStringLiteral("01310100")}, {"entrega_cidade", QStringLiteral("SAO PAULO")},
      {"entrega_estado", QStringLiteral("SP")}, {"entrega_cmun", QStringLiteral("3550308")},
      {"entrega_cpais", QStringLiteral("1058")}, {"entrega_xpais", QStringLiteral("BRASIL")},
      {"formapagxml", QStringLiteral("14")}, {"tipopag", QStringLiteral("ANTECIPADO")},
      {"infendentreganfe", QStringLiteral("NÃO")},
  };
  // Compared as text, because the driver may answer a number or a date in another type than the
  // literal in the table.
  for (const auto& c : columns)
    EXPECT_EQ(stored(id, c.column).toString(), c.value.toString()) << c.column;
  // This column does not follow the tests' clock, so it is compared with the real one. Two minutes
  // allow for a slow run, and qAbs for a server clock ahead of this one.
  EXPECT_LT(qAbs(stored(id, "data").toDateTime().secsTo(QDateTime::currentDateTime())), 120);  // the server's time
  EXPECT_EQ(logRows(id), (std::vector<std::pair<QString, QString>>{{QStringLiteral("Incluir"), QStringLiteral(" ")}}));
  // Saving the order also links the document named in its second slot.
  SqlQuery doc = testDb().prepare(QStringLiteral("SELECT vinculo FROM documentos_controle WHERE id = 44"));
  doc.exec();
  ASSERT_TRUE(doc.next());
  EXPECT_EQ(doc.value(QStringLiteral("vinculo")).toString(), QStringLiteral("X"));
}

TEST_F(OrderSave, ASecondNewOrderInTheSameSecondIsRefused) {
  insertConfig(testDb(), 166, QStringLiteral("Sim"));
  // The clock stands still between the two saves, so both orders of the same representative get
  // the same code.
  newOrder().salvar->click();
  Tcadastro& second = newOrder();
  second.salvar->click();
  EXPECT_EQ(ui.texts(UiEvent::Kind::Error), QStringList{QStringLiteral("codigo fabricante já existe, Click em salvar novamente")});
  // The refused order is still a new one, so the same form can be saved again without retyping.
  EXPECT_TRUE(second.isNew());
  // One second more changes the end of the code from 100000 to 100001, which no order has yet.
  clock.advanceSeconds(1);
  ui.clear();
  second.salvar->click();
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{QStringLiteral("Salvo com sucesso")});
  EXPECT_EQ(stored(second.orderId(), "status").toString(), QStringLiteral("P"));  // pending until closed
}

TEST_F(OrderSave, ChecksBeforeAnythingIsWritten) {
  // The text already stored serves as the witness: if a refused save wrote anything to the order,
  // it would read DEPOIS.
  const qint64 id = insertOrder(testDb(), {.more = merged(kOrder, {{QStringLiteral("obs"), QStringLiteral("antes")}})});
  struct Case {
    const char* what;
    std::function<void(Tcadastro&)> set;
    UiEvent::Kind kind;
    const char* message;
  };
  // The client case types 999 instead of clearing the field, and still gets the refusal for a
  // blank client: a typed text alone is not enough.
  const Case cases[] = {
      {"no representative", [](Tcadastro& f) { f.fornecedor->clear(); }, UiEvent::Kind::Error, "Campo fornecedor em branco."},
      {"no client", [](Tcadastro& f) { f.cliente->setText(QStringLiteral("999")); }, UiEvent::Kind::Error, "Campo Cliente em branco."},
      {"no stock location", [](Tcadastro& f) { f.localestoque->setCurrentIndex(-1); }, UiEvent::Kind::Message,
       "Local de saida de estoque deve ser informado !!"},
      {"duplicates without instalments", [](Tcadastro& f) { f.FORMA->setCurrentText(QStringLiteral("14=Duplicata Mercantil")); },
       UiEvent::Kind::Message, "Falta Lançar Parcelas da forma de pagamento !!"},
  };
  for (const Case& c : cases) {
    // Opened anew for each case, so that a field spoiled by the case before does not cause the
    // refusal.
    Tcadastro& f = editOrder(id);
    f.descricao->setText(QStringLiteral("DEPOIS"));
    c.set(f);
    f.salvar->click();
    EXPECT_EQ(ui.texts(c.kind), QStringList{QString::fromUtf8(c.message)}) << c.what;
    EXPECT_EQ(stored(id, "obs").toString(), QStringLiteral("antes")) << c.what;
    // A refused save must leave no trace in the log either.
    EXPECT_TRUE(logRows(id).empty()) << c.what;
  }
}

TEST_F(OrderSave, ARemovedDocumentIsReleasedOnlyWhenNothingElseRefersToIt) {
  // All three start linked. Each differs in who else refers to it: nobody to 10, a receivable to
  // 11, another order to 12.
  for (int doc : {10, 11, 12})
    insertRow(testDb(), QStringLiteral("documentos_controle"), {{QStringLiteral("id"), doc}, {QStringLiteral("vinculo"), QStringLiteral("X")}});
  insertReceivable(testDb(), {.cliente = kClient, .more = {{QStringLiteral("doc3"), 11}}});
  insertOrder(testDb(), {.more = merged(kOrder, {{QStringLiteral("doc4"), 12}})});  // another order keeps 12
  // The order holds 12 in its third slot and the other order in its fourth, so the search for
  // other holders cannot compare like slots only. Means 01 keeps the save clear of the refusal
  // that 14 without instalments meets.
  const qint64 id = insertOrder(testDb(), {.more = merged(kOrder,
                                                          {{QStringLiteral("doc1"), 10}, {QStringLiteral("doc2"), 11},
                                                           {QStringLiteral("doc3"), 12},
                                                           {QStringLiteral("formapagxml"), QStringLiteral("01")}})});
  Tcadastro& f = editOrder(id);
  // Clears each slot of the form, so the save drops all three documents at once and has to decide
  // on each one separately.
  for (QLineEdit* doc : f.docs)
    doc->clear();
  f.salvar->click();
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{QStringLiteral("Salvo com sucesso")});
  // Only 10 loses its mark; 11 and 12 keep theirs because the receivable and the other order still
  // need them.
  EXPECT_EQ(linkMarks(), (QStringList{QStringLiteral("10="), QStringLiteral("11=X"), QStringLiteral("12=X")}));
  EXPECT_EQ(logRows(id).back(), (std::pair<QString, QString>{QStringLiteral("Alterar"), QStringLiteral(" ")}));
  EXPECT_FALSE(f.isVisible());  // closed: without configuration 166 closing only closes
}

TEST_F(OrderSave, ARemovedDocumentStaysLinkedWhilePayablesPurchaseRequestsClientsOrPreRegistrationsHoldIt) {
  // A row left by another test could hold one of these document numbers and keep a link that
  // should go.
  TestDatabase::instance().empty({"pagar", "compras_solicitacao_cabecalho", "cliente_precadastro"});
  // Documents 20 to 23 each get one holder of a different kind below. Document 24 gets none, and
  // shows that the save does release links.
  for (int doc : {20, 21, 22, 23, 24})
    insertRow(testDb(), QStringLiteral("documentos_controle"), {{QStringLiteral("id"), doc}, {QStringLiteral("vinculo"), QStringLiteral("X")}});
  // The holders use slots 9, 3, 9 and 7, so looking only at the five slots an order has would miss
  // three of them.
  insertPayable(testDb(), {.more = {{QStringLiteral("doc9"), 20}}});
  insertRow(testDb(), QStringLiteral("compras_solicitacao_cabecalho"), {{QStringLiteral("doc3"), 21}});
  testDb().prepare(QStringLiteral("UPDATE cliente SET doc9 = 22 WHERE cnpjcpf = :c")).bind(QStringLiteral("c"), kClient).exec();
  insertRow(testDb(), QStringLiteral("cliente_precadastro"), {{QStringLiteral("doc7"), 23}});
  const qint64 id = insertOrder(testDb(), {.more = merged(kOrder,
                                                          {{QStringLiteral("doc1"), 20}, {QStringLiteral("doc2"), 21},
                                                           {QStringLiteral("doc3"), 22}, {QStringLiteral("doc4"), 23},
                                                           {QStringLiteral("doc5"), 24},
                                                           {QStringLiteral("formapagxml"), QStringLiteral("01")}})});
  Tcadastro& f = editOrder(id);
  for (QLineEdit* doc : f.docs)
    doc->clear();
  f.salvar->click();
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{QStringLiteral("Salvo com sucesso")});
  // Four marks stay and only that of 24 goes, although the order dropped all five documents.
  EXPECT_EQ(linkMarks(), (QStringList{QStringLiteral("20=X"), QStringLiteral("21=X"), QStringLiteral("22=X"),
                                QStringLiteral("23=X"), QStringLiteral("24=")}));
}

TEST_F(OrderSave, DocumentSlotsAreEditableOnlyWith1449) {
  const qint64 id = insertOrder(testDb(), {.more = kOrder});
  // The permissions are four-digit codes written one after the other. The second text is the first
  // with 1449 added, so nothing else can explain the difference.
  for (const auto& [permi, enabled] : {std::pair{"13241325132714501570", false}, {"132413251327145015701449", true}}) {
    Tcadastro& f = editOrder(id, QString::fromLatin1(permi));
    for (std::size_t i = 0; i < f.docs.size(); ++i) {
      EXPECT_EQ(f.docs[i]->isEnabled(), enabled) << permi << " slot " << i;
      // The search button must follow the field, or a document could still be changed through the
      // search.
      EXPECT_EQ(f.docPickButtons[i]->isEnabled(), enabled) << permi << " slot " << i;
    }
  }
}

TEST_F(OrderSave, CancellingTheDocumentSearchKeepsTheSlotsDocumentLinked) {
  insertRow(testDb(), QStringLiteral("documentos_controle"), {{QStringLiteral("id"), 30}, {QStringLiteral("vinculo"), QStringLiteral("X")}});
  const qint64 id = insertOrder(testDb(), {.more = merged(kOrder, {{QStringLiteral("doc1"), 30},
                                                                   {QStringLiteral("formapagxml"), QStringLiteral("01")}})});
  // Permission 1449 is needed here, because without it the search button is disabled and the click
  // would do nothing.
  Tcadastro& f = editOrder(id, QStringLiteral("132413251327145015701449"));
  ASSERT_TRUE(f.docPickButtons[0]->isEnabled());
  // Leaves the search as a user would, by its own button, and passes on the result the dialog then
  // has.
  ui.onShow(QStringLiteral("TPesquisadocumento"), [](QDialog& d) {
    d.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();  // "&Voltar"
    return d.result();
  });
  f.docPickButtons[0]->click();
  EXPECT_EQ(f.docs[0]->text(), QStringLiteral("30"));
  // The slot alone does not settle it: a cancelled search could have marked the document for
  // release, which would show only once the order is saved.
  f.salvar->click();
  EXPECT_EQ(stored(id, "doc1").toInt(), 30);
  SqlQuery doc = testDb().prepare(QStringLiteral("SELECT vinculo FROM documentos_controle WHERE id = 30"));
  doc.exec();
  ASSERT_TRUE(doc.next());
  EXPECT_EQ(doc.value(QStringLiteral("vinculo")).toString(), QStringLiteral("X"));
}

TEST_F(OrderSave, DocumentSlotsShowTheirNamesAndTakeANewDocument) {
  // With 56 as the highest number in use, the next document is offered as 57.
  insertRow(testDb(), QStringLiteral("documentos_controle"),
            {{QStringLiteral("id"), 56}, {QStringLiteral("descricao"), QStringLiteral("CONTRATO")}});
  const qint64 id = insertOrder(testDb(), {.more = merged(kOrder, {{QStringLiteral("doc1"), 56}})});
  Tcadastro& f = editOrder(id);
  EXPECT_EQ(f.docNames[0]->text(), QStringLiteral("CONTRATO"));
  QStringList preset;
  // Reads what the form handed over before anything is changed, then ends as if the document had
  // been saved, without sending a file.
  ui.onShow(QStringLiteral("Tcad_pattipoobjeto"), [&](QDialog& d) {
    auto& manager = static_cast<Tcad_pattipoobjeto&>(d);
    d.show();
    preset = {manager.codigo->text(), manager.descricao->text(), manager.cliente->text(), manager.Fornecedor->text()};
    manager.flg->setChecked(true);  // as a successful save leaves it
    return int(QDialog::Accepted);
  });
  f.docNewButtons[2]->click();
  // The buttons count from zero and the description from one, so button 2 announces DOCUMENTO 3.
  // The code is shown with six digits.
  EXPECT_EQ(preset, (QStringList{QStringLiteral("000057"),
                                 QStringLiteral("PEDIDO DE VENDA NUMERO: %1   DOCUMENTO 3 ").arg(id), kClient, kRep}));
  // The slot takes the number without the zeros in front, 000057 becoming 57.
  EXPECT_EQ(f.docs[2]->text(), QStringLiteral("57"));
}

TEST_F(OrderSave, ADocumentSentFromItsSlotOpensFromTheFormAndFromTheListsDocuments) {
  // Accounts and cost centres are emptied so that only the two rows written below can match the
  // configuration.
  TestDatabase::instance().empty({"planodecontas", "centrodecusto", "log", "documentos_usuario_permissao",
                                  "documentos_usuario_autorizacao"});
  FtpServer server;
  // Address and port go into one setting, separated by a colon; user, password and directory
  // follow in settings of their own.
  insertConfig(testDb(), 92, QStringLiteral("%1:%2").arg(server.host()).arg(server.port()));
  insertConfig(testDb(), 93, server.user());
  insertConfig(testDb(), 94, server.password());
  insertConfig(testDb(), 95, QStringLiteral("docs"));
  // The directory has to exist on the server before the upload.
  QDir().mkpath(server.path(QStringLiteral("docs")));
  // The settings write the levels without zeros, while the tables pad each to three digits: 1.4 is
  // the cost centre 001.004, and 3.1.2 the account 003.001.002.
  insertConfig(testDb(), 141, QStringLiteral("1.4"));
  insertConfig(testDb(), 142, QStringLiteral("3.1.2"));
  insertRow(testDb(), QStringLiteral("planodecontas"),
            {{QStringLiteral("codigo"), QStringLiteral("003.001.002")}, {QStringLiteral("descricao"), QStringLiteral("DESPESAS")},
             {QStringLiteral("dc"), QStringLiteral("D")}});
  insertRow(testDb(), QStringLiteral("centrodecusto"),
            {{QStringLiteral("codigo"), QStringLiteral("001.004")}, {QStringLiteral("descricao"), QStringLiteral("VENDAS")},
             {QStringLiteral("dc"), QStringLiteral("A")}});
  insertRow(testDb(), QStringLiteral("documentos_controle"), {{QStringLiteral("id"), 56}});
  // The text only has to come back byte for byte; nothing here reads it as a document.
  const QByteArray content = QByteArrayLiteral("%PDF contrato assinado");
  const QString chosen = QDir(work.path()).filePath(QStringLiteral("contrato.pdf"));
  writeFile(chosen, content);
  const qint64 id = insertOrder(testDb(), {.more = merged(kOrder, {{QStringLiteral("formapagxml"), QStringLiteral("01")}})});
  Tcadastro& f = editOrder(id);

  // The answer to the file choice is given before the button that asks for it is clicked. Saving
  // then sends the file, and the dialog's own result tells the form whether to take the number.
  ui.onShow(QStringLiteral("Tcad_pattipoobjeto"), [&](QDialog& d) {
    d.show();
    auto& manager = static_cast<Tcad_pattipoobjeto&>(d);
    ui.answerFile(chosen);
    manager.Button1->click();  // "Arquivo"
    manager.salvar->click();
    return d.result();
  });
  f.docNewButtons[1]->click();
  ASSERT_EQ(f.docs[1]->text(), QStringLiteral("57"));
  // On the server the file is named after its document number and keeps the extension of the
  // chosen file: contrato.pdf becomes 57.pdf.
  EXPECT_EQ(readFile(server.path(QStringLiteral("docs/57.pdf"))), content);

  // From the form: fetched into the working directory and opened with its program.
  const QString local = QDir(work.path()).filePath(QStringLiteral("57.pdf"));
  ui.clear();
  // Declining the copy still opens the document, from the working directory.
  ui.answerQuestion(false);  // "Deseja salvar arquivo"
  f.docOpenButtons[1]->click();
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{});
  EXPECT_EQ(ui.texts(UiEvent::Kind::ShellOpen), QStringList{local});
  EXPECT_EQ(readFile(local), content);
  // Until this save only the form knows number 57; the list's documents are read from the stored
  // order.
  f.salvar->click();
  ASSERT_EQ(stored(id, "doc2").toInt(), 57);

  // From the list's "Documentos", without the local copy: fetched again and saved as a copy.
  QFile::remove(local);
  const QString copy = QDir(work.path()).filePath(QStringLiteral("copia.pdf"));
  TPrincipal& list = windows().get<TPrincipal>();
  // The list was not read since the order was created, so it is refreshed before the order is
  // selected.
  list.atualizarClick();
  selectListedOrder(list, id);
  ASSERT_EQ(list.currentOrderId(), QString::number(id));
  QStringList shownSlots;
  // The slots are read and the open button is clicked inside the handler, while the dialog is
  // still up; afterwards only shownSlots is left to check.
  ui.onShow(QStringLiteral("Tdocumentos"), [&](QDialog& d) {
    auto& documents = static_cast<Tdocumentos&>(d);
    for (std::size_t i = 0; i < Tdocumentos::kSlots; ++i)
      shownSlots << documents.docs[i]->text() + u'=' + documents.docNames[i]->text();
    documents.openButtons[1]->click();
    return int(QDialog::Rejected);
  });
  // Clears the recorded events only: the handler set just above still answers the dialog.
  ui.clear();
  ui.answerQuestion(true);  // "Deseja salvar arquivo"
  ui.answerFile(copy);
  list.BitBtn10->click();
  EXPECT_EQ(shownSlots[1], QStringLiteral("57=PEDIDO DE VENDA NUMERO: %1   DOCUMENTO 2 ").arg(id));
  EXPECT_EQ(ui.texts(UiEvent::Kind::Question), QStringList{QStringLiteral("Deseja salvar arquivo")});
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{});
  EXPECT_EQ(readFile(copy), content);
  // The local copy was removed before, so finding it here shows that this opening wrote it again
  // besides the copy the user asked for.
  EXPECT_EQ(readFile(local), content);
  // One fetch for each opening. A count of one would mean the second was served without asking the
  // server.
  EXPECT_EQ(server.commands().filter(QStringLiteral("RETR ")).size(), 2);
}

TEST_F(OrderSave, AdditionalFieldsAreStoredOncePerOrderAsTheirTypeAsks) {
  TestDatabase::instance().empty({"camposadcionais", "camposadcionais_pedido_rep", "campo_adicional_complemento"});
  // CONTRATO belongs to another table and must not be offered for an order. The other three have
  // the types N, T and S, which the editor treats differently.
  const struct {
    const char* name;
    const char* type;
    const char* table;
  } fields[] = {{"PESO", "N", "PEDIDO DE VENDA"}, {"LOTE", "T", "PEDIDO DE VENDA"},
                {"EMBALAGEM", "S", "PEDIDO DE VENDA"}, {"CONTRATO", "T", "DOCUMENTOS"}};
  QVariant packing;  // the code of EMBALAGEM, whose choices follow
  for (const auto& f : fields) {
    const QVariant code =
        insertRow(testDb(), QStringLiteral("camposadcionais"),
                  {{QStringLiteral("atributo"), QString::fromLatin1(f.name)}, {QStringLiteral("tipodados"), QString::fromLatin1(f.type)},
                   {QStringLiteral("tabela"), QString::fromLatin1(f.table)}});
    if (QByteArray(f.name) == "EMBALAGEM")
      packing = code;
  }
  // SACO is written first and is expected below as the first choice, the one stored when nothing
  // is picked.
  for (const char* choice : {"SACO", "BIG BAG"})
    insertRow(testDb(), QStringLiteral("campo_adicional_complemento"),
              {{QStringLiteral("ligacampoad"), packing}, {QStringLiteral("valor"), QString::fromLatin1(choice)}});
  const qint64 id = insertOrder(testDb(), {.more = kOrder});
  Tcadastro& f = editOrder(id);
  AdditionalFieldsEditor& campos = *f.campos;
  // The positions used below rest on this order by name: EMBALAGEM is 0, LOTE 1 and PESO 2.
  ASSERT_EQ(campos.DBLookupComboBox1->count(), 3);  // by name, the order's fields only
  // setCurrentIndex does not emit activated, which Qt sends only when a user picks an entry, so it
  // is emitted by hand to make the editor adapt to the field.
  auto store = [&](int field, const QString& typed) {
    campos.DBLookupComboBox1->setCurrentIndex(field);
    campos.DBLookupComboBox1->activated(field);
    campos.value->setText(typed);
    campos.include->click();
  };
  store(2, QStringLiteral("12,5,1"));  // PESO: two commas
  store(2, QStringLiteral("12,5"));
  // Ticked for LOTE alone. The mark is stored beside the value, which is why that row reads
  // "LOTE=A-1/2; xX", the value "A-1/2; x" followed by X.
  campos.snfe->setChecked(true);
  store(1, QStringLiteral("A-1/2; x"));  // LOTE: text takes anything
  campos.snfe->setChecked(false);
  // The empty text does not matter here, since this type takes its value from the selection box,
  // which replaces the text field.
  store(0, QString());  // EMBALAGEM: the first choice
  EXPECT_FALSE(campos.caselecao->isHidden());
  EXPECT_TRUE(campos.value->isHidden());
  // PESO already has a value in this order, so the second is refused and 12,5 stays.
  store(2, QStringLiteral("13"));
  auto storedValues = [&] {
    // Ordered by the key of the value, so the rows come in the order they were stored and not by
    // name.
    SqlQuery q = testDb().prepare(QStringLiteral(
        "SELECT c.atributo, v.valor, v.obsnfe FROM camposadcionais_pedido_rep v JOIN camposadcionais c"
        " ON c.codigo = v.codigoatributo WHERE v.codigoobjeto = :id ORDER BY v.codigo"));
    q.bind(QStringLiteral("id"), id).exec();
    QStringList rows;
    while (q.next())
      rows << QStringLiteral("%1=%2%3").arg(q.value(QStringLiteral("atributo")).toString(), q.value(QStringLiteral("valor")).toString(),
                                            q.value(QStringLiteral("obsnfe")).toString());
    return rows;
  };
  EXPECT_EQ(storedValues(), (QStringList{QStringLiteral("PESO=12,5"), QStringLiteral("LOTE=A-1/2; xX"), QStringLiteral("EMBALAGEM=SACO")}));
  // Two refusals, in the order they arose: 12,5,1 is not a number, and the second PESO is a
  // duplicate.
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message), (QStringList{QStringLiteral("Valor Invalido"), QStringLiteral("Atributo já incluido")}));

  // Deleted from the grid, the field can be stored again.
  campos.grid->setCurrentIndex(campos.values->index(0, 0));
  // Agrees to the question that the double click asks before it deletes. The first row is PESO,
  // the value stored first.
  ui.answerQuestion(true);
  campos.grid->doubleClicked(campos.grid->currentIndex());
  store(2, QStringLiteral("13"));
  // PESO now comes last because it was stored as a new row, not written back into the old one.
  EXPECT_EQ(storedValues(), (QStringList{QStringLiteral("LOTE=A-1/2; xX"), QStringLiteral("EMBALAGEM=SACO"), QStringLiteral("PESO=13")}));

  ui.clear();
  // Setting the status label back to Novo is enough for the editor to take the order as unsaved
  // and refuse.
  f.status->setText(QStringLiteral("Novo"));
  campos.include->click();
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{QStringLiteral("Salvar pedido antes de continuar !!")});
}

TEST_F(OrderSave, AfterAReloadTheEditorFollowsTheFieldShown) {
  TestDatabase::instance().empty({"camposadcionais", "camposadcionais_pedido_rep", "campo_adicional_complemento"});
  // By name ALTURA comes first and VALIDADE second, so a reload that returns to the first field
  // also changes the type.
  for (const auto& [name, type] : {std::pair{"ALTURA", "N"}, {"VALIDADE", "D"}})
    insertRow(testDb(), QStringLiteral("camposadcionais"),
              {{QStringLiteral("atributo"), QString::fromLatin1(name)}, {QStringLiteral("tipodados"), QString::fromLatin1(type)},
               {QStringLiteral("tabela"), QStringLiteral("PEDIDO DE VENDA")}});
  const qint64 id = insertOrder(testDb(), {.more = kOrder});
  Tcadastro& f = editOrder(id);
  AdditionalFieldsEditor& campos = *f.campos;
  campos.DBLookupComboBox1->setCurrentIndex(1);
  campos.DBLookupComboBox1->activated(1);  // VALIDADE: the date picker
  ASSERT_FALSE(campos.dataatributo->isHidden());
  // Moves the box back to the first field with no user picking it, so the editor has to adapt
  // without the signal a pick would send.
  campos.reload();
  ASSERT_EQ(campos.DBLookupComboBox1->currentText(), QStringLiteral("ALTURA"));
  EXPECT_TRUE(campos.dataatributo->isHidden());
  EXPECT_FALSE(campos.value->isHidden());
  // Valid for the date field shown before and not for the number shown now, so the refusal proves
  // which type the editor checks.
  campos.value->setText(QStringLiteral("01/01/2000"));
  campos.include->click();
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{QStringLiteral("Valor Invalido")});
  SqlQuery q = testDb().prepare(QStringLiteral("SELECT COUNT(*) AS n FROM camposadcionais_pedido_rep WHERE codigoobjeto = :id"));
  q.bind(QStringLiteral("id"), id).exec();
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(QStringLiteral("n")).toInt(), 0);
}

TEST_F(OrderSave, ClosingUnder166ChecksTheInstalmentsAgainstTheSaleItems) {
  insertConfig(testDb(), 166, QStringLiteral("Sim"));
  // The sale is 2 × 500.00 = 1,000.00. Instalments of 999.50 are 0.50 short and pass; 999.00 is a
  // full 1.00 short and is refused.
  const struct {
    double instalments;
    bool closes;
  } cases[] = {{999.50, true}, {999.00, false}};
  for (const auto& c : cases) {
    const qint64 id = insertOrder(testDb(), {.status = QStringLiteral("P"),
                                             .more = merged(kOrder,
                                                            {{QStringLiteral("formapagxml"), QStringLiteral("14")},
                                                             {QStringLiteral("tipopag"), QStringLiteral("PRAZO")}})});
    insertOrderItem(testDb(), {.order = id, .qtd = 2.0, .qtdautorizada = 2.0, .valor = 500.0, .valorsolicitado = 500.0,
                               .valorautorizado = 500.0, .descontoitemsolicitado = 0.0});
    // Counting this bonus would raise the sales to 1,300.00, and the first case would be refused
    // as well.
    insertOrderItem(testDb(), {.order = id, .tipocfop = QStringLiteral("Bonificação"), .qtd = 1.0, .qtdautorizada = 1.0,
                               .valor = 300.0, .valorsolicitado = 300.0, .valorautorizado = 300.0,
                               .descontoitemsolicitado = 0.0});  // not a sale
    insertRow(testDb(), QStringLiteral("pedido_venda_formadepagamento"),
              {{QStringLiteral("codigocabecalho"), id}, {QStringLiteral("valor"), c.instalments}});
    Tcadastro& f = editOrder(id);
    f.BitBtn1->click();
    EXPECT_EQ(f.isVisible(), !c.closes) << c.instalments;
    EXPECT_EQ(stored(id, "status").toString(), c.closes ? QStringLiteral("D") : QStringLiteral("P")) << c.instalments;
    // The refused closing says why in one message; the accepted one is silent.
    EXPECT_EQ(ui.texts(UiEvent::Kind::Message).size(), c.closes ? 0 : 1) << c.instalments;
  }
}

TEST_F(OrderSave, AnOrderOfBonusItemsOnlyClosesWith1570) {
  insertConfig(testDb(), 166, QStringLiteral("Sim"));
  // The second text adds 1570 to the first, so the two rounds differ in that permission alone.
  for (const char* permi : {"13241327", "132413271570"}) {
    // PRAZO with means 90 and no instalments passes the payment rules, so the refusal can come
    // only from the items being bonuses.
    const qint64 id = insertOrder(testDb(), {.status = QStringLiteral("P"),
                                             .more = merged(kOrder,
                                                            {{QStringLiteral("formapagxml"), QStringLiteral("90")},
                                                             {QStringLiteral("tipopag"), QStringLiteral("PRAZO")}})});
    insertOrderItem(testDb(), {.order = id, .tipocfop = QStringLiteral("Bonificação"), .qtd = 1.0, .qtdautorizada = 1.0,
                               .valor = 10.0, .valorsolicitado = 10.0, .valorautorizado = 10.0,
                               .descontoitemsolicitado = 0.0});
    Tcadastro& f = editOrder(id, QString::fromLatin1(permi));
    f.FORMA->setCurrentText(QStringLiteral("90 – Sem pagamento."));
    f.BitBtn1->click();
    const bool granted = QByteArray(permi).endsWith("1570");
    // Refused, the order stays pending and can be closed later by someone with the permission.
    EXPECT_EQ(stored(id, "status").toString(), granted ? QStringLiteral("D") : QStringLiteral("P")) << permi;
    EXPECT_EQ(ui.texts(UiEvent::Kind::Message),
              granted ? QStringList{} : QStringList{QStringLiteral("Você não tem Permissão para fazer pedidos somente de bonificação !")})
        << permi;
  }
}

TEST_F(OrderSave, LeavingANewOrderWarnsAboutMandatoryFieldsAndCloses) {
  insertConfig(testDb(), 166, QStringLiteral("Sim"));
  // One field marked as mandatory, for which the order will have no value.
  insertRow(testDb(), QStringLiteral("camposadcionais"),
            {{QStringLiteral("atributo"), QStringLiteral("Safra")}, {QStringLiteral("tabela"), QStringLiteral("PEDIDO DE VENDA")},
             {QStringLiteral("obrigatorio"), QStringLiteral("X")}});
  Tcadastro& f = newOrder();
  // The order was never saved, so there is nothing pending to hold back: the missing field is
  // announced, but the form closes all the same.
  f.BitBtn1->click();
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{QStringLiteral("Falta Informar Campos adicionais obrigatorios !!")});
  EXPECT_FALSE(f.isVisible());
}

}  // namespace
