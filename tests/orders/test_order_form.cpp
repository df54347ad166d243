/*
 * Drives the order form through its widgets and its two openings and compares what it shows and
 * saves with rows written to the test database. The fixture writes one representative and two
 * clients, one of them linked to him; a test then opens the module with a string of permission
 * codes and adds the orders it needs. Checks on the open form are handed to whenShown beforehand,
 * because they run inside openNew or openExisting. Later checks read the widgets, the recorded
 * messages or the stored row. The test of streetKeepingNumber needs neither module nor database.
 */
#include "orders/cadastro.h"
#include "orders/postal_code_file.h"
#include "orders/principal.h"
#include "shared/ui/additional_fields/additional_fields_editor.h"
#include "shared/ui/data_grid.h"
#include "shared/ui/window_registry.h"
#include "tests/support/fixtures.h"
#include "tests/support/module_fixture.h"
#include "tests/support/test_database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The representative is a row of fornecedor, the other two are rows of cliente. What sets the
// clients apart for a representative's session is that only kLinked has a row in
// ligafornecedorcli.
const QString kRep = QStringLiteral("11222333000181");
const QString kLinked = QStringLiteral("22333444000155");
const QString kUnlinked = QStringLiteral("33444555000166");
const QDate kToday(2024, 3, 19);

// Common ground of the form tests: the module's moment is 10:00 on kToday, which is why a new
// order is expected to show 19/03/2024.
class OrderForm : public ModuleFixture {
protected:
  // The columns of a typed order of the representative, of today.
  static inline const Row kOrder = {{QStringLiteral("representacao"), kRep},
                                    {QStringLiteral("data"), kToday.startOfDay()}};

  OrderForm() : ModuleFixture(QDateTime(kToday, QTime(10, 0))) {}

  void SetUp() override {
    ModuleFixture::SetUp();
    // Also empties tables that are not filled below, so rows another test left in them, such as
    // stock locations, cannot change what the form shows.
    TestDatabase::instance().empty({"pedido_venda_cabecalho", "pedido_venda_itens", "cliente", "ligafornecedorcli",
                                    "fornecedor", "mconfig", "fabricalocaldeestoque"});
    insertRow(testDb(), QStringLiteral("fornecedor"), {{QStringLiteral("cnpjcpf"), kRep}, {QStringLiteral("rs"), QStringLiteral("Rep Um")}});
    // Both clients share e-mail, address and registration and differ in number, name and contact.
    // These are the values the tests expect wherever an order brings none of its own.
    const auto client = [](const QString& cnpj, const char* name, const char* contact) {
      insertRow(testDb(), QStringLiteral("cliente"),
                {{QStringLiteral("cnpjcpf"), cnpj}, {QStringLiteral("rs"), QString::fromUtf8(name)},
                 {QStringLiteral("contato"), QString::fromUtf8(contact)}, {QStringLiteral("email"), QStringLiteral("CLIENTE@EX.COM")},
                 {QStringLiteral("endereco"), QStringLiteral("RUA DO CLIENTE 1")}, {QStringLiteral("cidade"), QStringLiteral("CAMPINAS")},
                 {QStringLiteral("estado"), QStringLiteral("SP")}, {QStringLiteral("ie"), QStringLiteral("123")}});
    };
    client(kLinked, "Alfa", "ANA");
    client(kUnlinked, "Beta", "BRUNO");
    // The only link: Alfa is the representative's client and Beta is not.
    insertRow(testDb(), QStringLiteral("ligafornecedorcli"), {{QStringLiteral("forne"), kRep}, {QStringLiteral("cli"), kLinked}});
  }

  // Opens the module afresh with the given permission codes. A tipo holding the representative's
  // number makes it his session; the tests of the new order and of the client look-up rely on
  // that.
  Tcadastro& form(const QString& permi, const QString& tipo = QString()) {
    openModule(permi, tipo);
    return windows().get<Tcadastro>();
  }

  // Shows the form as the opener does and looks at it while it is open.
  void whenShown(std::function<void(Tcadastro&)> look) {
    // The handler runs later, from within the opening, so it keeps its own copy of look. The cast
    // holds because it is registered for Tcadastro alone. Although it answers Rejected, the
    // openings still return true: their result tells whether the form was shown, not how it was
    // left.
    ui.onShow(QStringLiteral("Tcadastro"), [look](QDialog& d) {
      d.show();
      look(static_cast<Tcadastro&>(d));
      d.hide();
      return int(QDialog::Rejected);
    });
  }
};

TEST_F(OrderForm, OpeningsNeedTheirPermissionAndAnEditableStatus) {
  // A case with a message expects a refusal: false, exactly that message and no modal window. A
  // case with nullptr there expects true, no message and one modal window.
  const struct {
    const char* what;
    const char* permi;
    const char* status;  // nullptr: a new order
    const char* message;
  } cases[] = {
      {"new without 1325", "13241327", nullptr, "Você não tem Permissão !"},
      {"edit without 1327", "13241325", "D", "Você não tem Permissão !"},
      {"edit an approved order", "13241327", "A", "status nao permite alteração"},
      {"edit an invoiced order", "13241327", "N", "status nao permite alteração"},
      {"new", "13241325", nullptr, nullptr},
      {"edit a typed order", "13241327", "D", nullptr},
      {"edit a pending order", "13241327", "P", nullptr},
  };
  for (const auto& c : cases) {
    Tcadastro& f = form(QString::fromLatin1(c.permi));
    // Only whether the form opens counts here, so nothing is looked at and it closes at once.
    whenShown([](Tcadastro&) {});
    const qint64 id = insertOrder(testDb(), {.cliente = kLinked, .more = kOrder});
    // The status under test is the argument, not the stored one: the inserted row is the same in
    // all cases and is given no status here.
    const bool shown = c.status ? f.openExisting(id, QString::fromLatin1(c.status)) : f.openNew();
    EXPECT_EQ(shown, c.message == nullptr) << c.what;
    EXPECT_EQ(ui.texts(UiEvent::Kind::Message), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{}) << c.what;
    EXPECT_EQ(ui.texts(UiEvent::Kind::ShowModal).size(), c.message ? 0 : 1) << c.what;
  }
}

TEST_F(OrderForm, ANewOrderInARepresentativesSession) {
  Tcadastro& f = form(QStringLiteral("13241325"), kRep);
  // Text left over from earlier use must be gone when a new order opens; the empty cliente
  // expected below proves it.
  f.cliente->setText(QStringLiteral("stale"));
  whenShown([&](Tcadastro& w) {
    EXPECT_EQ(w.status->text(), QStringLiteral("Novo"));
    EXPECT_EQ(w.codigo->text(), QStringLiteral("0"));
    EXPECT_EQ(w.fornecedor->text(), kRep);
    EXPECT_EQ(w.dfornecedor->text(), QStringLiteral("Rep Um"));
    // In his own session the representative is filled in and locked, the button beside him
    // included. The second half of the test finds both enabled in a session that is not a
    // representative's.
    EXPECT_FALSE(w.fornecedor->isEnabled());
    EXPECT_FALSE(w.Button1->isEnabled());
    EXPECT_EQ(w.cliente->text(), QString());
    EXPECT_EQ(w.Data->text(), QStringLiteral("19/03/2024"));
    EXPECT_EQ(w.prevfat->date(), kToday);
    EXPECT_EQ(w.formapag->currentText(), QStringLiteral("Data Faturamento"));
    EXPECT_EQ(w.FORMA->currentText(), QStringLiteral("14=Duplicata Mercantil"));
    EXPECT_EQ(w.TIPOPAG->currentText(), QStringLiteral("PRAZO"));
    EXPECT_EQ(w.infendentreganfe->currentText(), QStringLiteral("SIM"));
    // Pickers nobody set hold today; the fixed due date's caption hides with its picker.
    EXPECT_EQ(w.dtparcela->date(), kToday);
    EXPECT_EQ(w.campos->dataatributo->date(), kToday);
    for (QLabel* caption : w.findChildren<QLabel*>()) {
      // The caption is found by the buddy it is tied to, so the check does not depend on its name
      // or its text.
      if (caption->buddy() == w.dtparcela) {
        EXPECT_FALSE(caption->isVisible());
      }
    }
  });
  // The checks above run during this call, with the form on screen.
  EXPECT_TRUE(f.openNew());

  Tcadastro& office = form(QStringLiteral("13241325"), QStringLiteral("X"));
  whenShown([](Tcadastro& w) {
    EXPECT_TRUE(w.fornecedor->isEnabled());
    EXPECT_TRUE(w.Button1->isEnabled());
  });
  EXPECT_TRUE(office.openNew());
}

TEST_F(OrderForm, EditingFillsTheHeaderAndRecalculatesTheCommissionAfterwards) {
  // The order below names location 7, which must exist for the form to have it as the data of its
  // selected entry.
  insertRow(testDb(), QStringLiteral("fabricalocaldeestoque"),
            {{QStringLiteral("Id"), 7}, {QStringLiteral("descricaopedido"), QStringLiteral("Fabrica")}, {QStringLiteral("visualizarpedido"), QStringLiteral("X")}});
  // The values differ from the defaults of a new order, ANTECIPADO instead of PRAZO and NÃO
  // instead of SIM, so a field that was not filled would be noticed. The stored commission of
  // 999.0 is wrong on purpose and has to be replaced.
  const qint64 id = insertOrder(
      testDb(), {.cliente = kLinked,
                 .more = merged(kOrder, {{QStringLiteral("obs"), QStringLiteral("ENTREGAR CEDO")},
                                         {QStringLiteral("ciffob"), QStringLiteral("FOB")},
                                         {QStringLiteral("fornecedor_frete"), kRep},
                                         {QStringLiteral("formapagxml"), QStringLiteral("15")},
                                         {QStringLiteral("tipopag"), QStringLiteral("ANTECIPADO")},
                                         {QStringLiteral("infendentreganfe"), QStringLiteral("NÃO")},
                                         {QStringLiteral("doc2"), 44},
                                         {QStringLiteral("emailboleto"), QStringLiteral("BOLETO@EX.COM")},
                                         {QStringLiteral("localdeestoque"), 7},
                                         {QStringLiteral("valorcomissao"), 999.0}})});
  // The commission expected at the end, 10.0, comes from this single item.
  insertOrderItem(testDb(), {.order = id, .qtdautorizada = 2.0, .valorautorizado = 50.0, .comissao = 10.0});
  Tcadastro& f = form(QStringLiteral("13241327"));
  TPrincipal& list = windows().get<TPrincipal>();
  list.grade->fetchMore();  // as the grid does when it is on screen
  // Row 0 is the order just inserted, the only one since SetUp emptied the table. The form takes
  // the stock location from this selection, so it has to be made before the opening.
  list.DBGrid1->setCurrentIndex(list.grade->index(0, 0));
  whenShown([&](Tcadastro& w) {
    EXPECT_EQ(w.status->text(), QStringLiteral("Alterar"));
    EXPECT_EQ(w.codigo->text(), QString::number(id));
    EXPECT_EQ(w.descricao->text(), QStringLiteral("ENTREGAR CEDO"));
    EXPECT_EQ(w.dcliente->text(), QStringLiteral("Alfa"));
    EXPECT_EQ(w.tipofrete->currentText(), QStringLiteral("FOB"));
    EXPECT_TRUE(w.Transportadora->isEnabled());
    EXPECT_EQ(w.dtransportadora->text(), QStringLiteral("Rep Um"));
    EXPECT_EQ(w.email->text(), QStringLiteral("BOLETO@EX.COM"));  // the order's own contact
    // The order itself is the client's latest with an e-mail: its empty contact wins.
    EXPECT_EQ(w.contato->text(), QString());
    EXPECT_EQ(w.endereco->text(), QStringLiteral("RUA DO CLIENTE 1"));  // no delivery address: the client's
    EXPECT_EQ(w.FORMA->currentIndex(), -1);  // no means begins with "15"
    EXPECT_EQ(w.TIPOPAG->currentText(), QStringLiteral("ANTECIPADO"));
    EXPECT_EQ(w.infendentreganfe->currentText(), QStringLiteral("NÃO"));
    EXPECT_EQ(w.docs[1]->text(), QStringLiteral("44"));
    // The array counts from zero, so doc2 is entry 1; documents the order does not have are kept
    // as 0.
    EXPECT_EQ(w.keptDocuments, (std::array<int, 5>{0, 44, 0, 0, 0}));
    EXPECT_FALSE(w.docs[0]->isEnabled());  // no right to the documents of an order
    EXPECT_EQ(w.localestoque->currentData().toInt(), 7);  // from the order selected in the list
  });
  EXPECT_TRUE(f.openExisting(id, QStringLiteral("D")));
  // Read from the database after the form has closed, since the new commission goes to the order's
  // row and not only to the screen.
  SqlQuery q = testDb().prepare(QStringLiteral("SELECT valorcomissao FROM pedido_venda_cabecalho WHERE id = :id"));
  q.bind(QStringLiteral("id"), id).exec();
  ASSERT_TRUE(q.next());
  EXPECT_DOUBLE_EQ(q.value(QStringLiteral("valorcomissao")).toDouble(), 10.0);
}

// The second of two orders of one client shows and saves its own delivery address, and
// values copied from the client are kept whole, however long the typing limits.
TEST_F(OrderForm, EveryOpeningFillsItsOwnOrderAndCopiesTheClientWhole) {
  // Longer than the 45 characters that can be typed into the e-mail field, as the end of the test
  // shows, so a value cut to the typing limit would not match.
  const QString email = QStringLiteral("FINANCEIRO.CONTAS.A.RECEBER@AGROPECUARIA-EXEMPLO.COM");  // 52
  const QString city = QStringLiteral("SAO JOAO DA BOA VISTA DO ALTO PARAISO DE GOIAS");      // 46
  testDb().prepare(QStringLiteral("UPDATE cliente SET email = :email, cidade = :city WHERE cnpjcpf = :client"))
      .bind(QStringLiteral("email"), email).bind(QStringLiteral("city"), city).bind(QStringLiteral("client"), kLinked).exec();
  // Only the first order has a delivery address and contact of its own. If anything of it stayed
  // in the form, the second would show RUA DA ENTREGA 9, JUNDIAI or CARLOS.
  const qint64 first = insertOrder(
      testDb(), {.cliente = kLinked, .more = merged(kOrder, {{QStringLiteral("entrega_endereco"), QStringLiteral("RUA DA ENTREGA 9")},
                                                              {QStringLiteral("entrega_cidade"), QStringLiteral("JUNDIAI")},
                                                              {QStringLiteral("nomecontato"), QStringLiteral("CARLOS")}})});
  const qint64 second = insertOrder(testDb(), {.cliente = kLinked, .more = kOrder});
  Tcadastro& f = form(QStringLiteral("13241327"));
  whenShown([](Tcadastro& w) { EXPECT_EQ(w.endereco->text(), QStringLiteral("RUA DA ENTREGA 9")); });
  ASSERT_TRUE(f.openExisting(first, QStringLiteral("D")));
  whenShown([&](Tcadastro& w) {
    EXPECT_EQ(w.endereco->text(), QStringLiteral("RUA DO CLIENTE 1"));
    EXPECT_EQ(w.cidade->text(), city);
    // Contacts are taken from the client's latest order with an e-mail. Neither order has one, so
    // CARLOS is passed over and the contact of the client's own row is used.
    EXPECT_EQ(w.contato->text(), QStringLiteral("ANA"));
    EXPECT_EQ(w.email->text(), email);
    // Saving happens while the form is still open; the row is read back below to show that the
    // copied values were stored uncut.
    w.salvar->click();
  });
  ASSERT_TRUE(f.openExisting(second, QStringLiteral("D")));
  SqlQuery q = testDb().prepare(QStringLiteral(
      "SELECT entrega_endereco, entrega_cidade, nomecontato, emailboleto FROM pedido_venda_cabecalho WHERE id = :id"));
  ASSERT_TRUE(q.bind(QStringLiteral("id"), second).exec().next());
  EXPECT_EQ(q.value(QStringLiteral("entrega_endereco")).toString(), QStringLiteral("RUA DO CLIENTE 1"));
  EXPECT_EQ(q.value(QStringLiteral("entrega_cidade")).toString(), city);
  EXPECT_EQ(q.value(QStringLiteral("nomecontato")).toString(), QStringLiteral("ANA"));
  EXPECT_EQ(q.value(QStringLiteral("emailboleto")).toString(), email);

  // Typing still stops at the limit.
  f.email->clear();
  // Fifty letters are typed and 45 arrive, in capitals. A plain maximum length on the edit would
  // meet this too, but it would also cut the 52 characters set by the program above.
  QTest::keyClicks(f.email, QString(50, u'a'));
  EXPECT_EQ(f.email->text(), QString(45, u'A'));
}

TEST_F(OrderForm, ClientLookUpInARepresentativesSession) {
  // The older of two orders, with an e-mail for the XML, a telephone and an empty contact name.
  // The newer one below must not be chosen, as it has no e-mail.
  insertOrder(testDb(), {.cliente = kUnlinked,
                         .more = merged(kOrder, {{QStringLiteral("emailxml"), QStringLiteral("XML@EX.COM")},
                                                 {QStringLiteral("nomecontato"), QString()},
                                                 {QStringLiteral("telefonecontato"), QStringLiteral("1199")}})});
  insertOrder(testDb(), {.cliente = kUnlinked, .more = kOrder});  // newer, but without e-mail
  Tcadastro& f = form(QStringLiteral("13241325"), kRep);
  // Setting the number is enough to start the look-up; no button is pressed.
  f.cliente->setText(kUnlinked);
  // For a client not linked to him the representative sees no name, registration or address, while
  // the contacts from earlier orders are still filled in.
  EXPECT_EQ(f.dcliente->text(), QString());  // not his client
  EXPECT_EQ(f.ie->text(), QString());
  EXPECT_EQ(f.endereco->text(), QString());
  EXPECT_EQ(f.emilxml->text(), QStringLiteral("XML@EX.COM"));  // contacts of the latest order with an e-mail
  EXPECT_EQ(f.telefone->text(), QStringLiteral("1199"));
  EXPECT_EQ(f.contato->text(), QString());
  f.cliente->setText(kLinked);
  EXPECT_EQ(f.dcliente->text(), QStringLiteral("Alfa"));
  // Alfa has no order at all, so the contact comes from the client's row and nothing of the
  // previous look-up remains.
  EXPECT_EQ(f.contato->text(), QStringLiteral("ANA"));
  EXPECT_EQ(f.uf->currentText(), QStringLiteral("SP"));
}

TEST(PostalAddress, TheTablesStreetKeepsTheTypedHouseNumber) {
  const struct {
    const char* typed;
    // The text after the comma is kept when it starts with a digit, and the gap after the comma
    // becomes one space: ",12 FUNDOS" ends as ", 12 FUNDOS". Without a number, as in ", LOJA", the
    // typed rest is dropped.
    const char* result;
  } cases[] = {{"AV DOS BANDEIRANTES, 4688", "AVENIDA X, 4688"},
               {"RUA Y,12 FUNDOS", "AVENIDA X, 12 FUNDOS"},
               {"RUA Y, LOJA", "AVENIDA X"},
               {"RUA Y", "AVENIDA X"},
               {"", "AVENIDA X"}};
  for (const auto& c : cases)
    EXPECT_EQ(streetKeepingNumber(QStringLiteral("AVENIDA X"), QString::fromLatin1(c.typed)), QString::fromLatin1(c.result))
        << c.typed;
}

TEST_F(OrderForm, AddressFromThePostalCodeFile) {
  Tcadastro& f = form(QStringLiteral("13241325"));
  // Seven digits, as when the leading zero is lost; the table has the code as 01310100 and it must
  // still be found.
  f.cep->setText(QStringLiteral("1310100"));
  // Without the table the click reports one error and leaves the address as it was.
  f.Button5->click();  // no file yet
  EXPECT_EQ(ui.texts(UiEvent::Kind::Error).size(), 1);
  EXPECT_EQ(f.cidade->text(), QString());

  QFile table(QStringLiteral("CEP_BRASIL.txt"));
  ASSERT_TRUE(table.open(QIODevice::WriteOnly));
  const auto record = [](const char* cep, const char* city6, const char* uf, const char* street, const char* district,
                         const char* city) {
    // A record is 197 bytes of fixed columns, filled with blanks, plus the line end. Columns count
    // from 1, so the city at column 153 starts at index 152. As many blanks are replaced as the
    // value has bytes, which keeps all later columns in place.
    QByteArray line(197, ' ');
    const auto put = [&](int column, const QByteArray& value) { line.replace(column - 1, value.size(), value); };
    put(1, cep);
    put(10, city6);
    put(17, uf);
    put(31, street);
    put(92, district);
    put(153, city);
    return line + "\r\n";
  };
  // Another place comes first, so taking the first record instead of searching would fail.
  table.write(record("20040002", "330455", "RJ", "AVENIDA RIO BRANCO", "CENTRO", "RIO DE JANEIRO"));
  // The byte C3 is the letter Ã in Latin-1. The city expected below therefore also shows that the
  // file is not read as UTF-8.
  table.write(record("01310100", "355030", "SP", "AVENIDA PAULISTA", "BELA VISTA", "S\xc3O PAULO"));
  // Closing writes out what is still buffered, before the form opens the file by itself.
  table.close();
  f.endereco->setText(QStringLiteral("AV PAULISTA, 1578 - SALA 3"));  // the house number stays
  f.Button5->click();
  // The table has six digits and the field seven; the last is the check digit of the IBGE code.
  // Doubling every second digit of 355030 and adding up the digits gives 3 + 1 + 5 + 0 + 3 + 0 =
  // 12, and 8 are missing to 20.
  EXPECT_EQ(f.cmun->text(), QStringLiteral("3550308"));
  // The street name comes from the table, while everything typed after the comma survives, the
  // room included.
  EXPECT_EQ(f.endereco->text(), QStringLiteral("AVENIDA PAULISTA, 1578 - SALA 3"));
  EXPECT_EQ(f.bairro->text(), QStringLiteral("BELA VISTA"));
  EXPECT_EQ(f.cidade->text(), QStringLiteral("SÃO PAULO"));
  EXPECT_EQ(f.uf->currentText(), QStringLiteral("SP"));
  // The record has no country column; a code that is found sets the country to Brazil.
  EXPECT_EQ(f.cpais->text(), QStringLiteral("1058"));
  EXPECT_EQ(f.pais->text(), QStringLiteral("BRASIL"));
  // The values of the previous look-up must outlast a code that is not found, rather than being
  // cleared.
  f.cep->setText(QStringLiteral("99999999"));
  f.Button5->click();  // not in the table: nothing changes
  EXPECT_EQ(f.cidade->text(), QStringLiteral("SÃO PAULO"));
}

TEST_F(OrderForm, FreightTermsEnableTheCarrier) {
  Tcadastro& f = form(QStringLiteral("13241325"));
  f.tipofrete->setCurrentText(QStringLiteral("FOB"));
  EXPECT_TRUE(f.Transportadora->isEnabled());
  EXPECT_TRUE(f.Button3->isEnabled());
  // Filled in while FOB has the field enabled, to see below what the change to CIF does to a
  // carrier already chosen.
  f.Transportadora->setText(kRep);
  f.tipofrete->setCurrentText(QStringLiteral("CIF"));
  // CIF locks the field and its button but does not clear the number.
  EXPECT_FALSE(f.Transportadora->isEnabled());
  EXPECT_FALSE(f.Button3->isEnabled());
  EXPECT_EQ(f.Transportadora->text(), kRep);  // kept, and saved
}

}  // namespace
