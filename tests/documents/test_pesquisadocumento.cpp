/*
 * Drives the document search window against real tables. Documents, parties and attributes are
 * stored first, open() shows the window over fixed days, and filter() runs the search and returns
 * the identifiers it lists. From there the tests follow what a search sets in turn: the rows in
 * selecao, the chosen identifier in selecionado and that document's attributes in atributos.
 * Further tests cover the dates on show, the picking of parties, a search that fails and the
 * values handed to the file manager library.
 */
#include "documents/pesquisadocumento.h"
#include "shared/ui/data_grid.h"
#include "shared/ui/lookup/pesquisacliente.h"
#include "shared/ui/lookup/pesquisafornecedor.h"
#include "shared/ui/lookup/pick.h"
#include "shared/ui/window_registry.h"
#include "tests/support/fixtures.h"
#include "tests/support/module_fixture.h"
#include "tests/support/test_database.h"

#include <QDateEdit>
#include <QLibrary>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <tuple>

namespace {

const QDate kToday(2024, 3, 18);
// Both ends lie before kToday, so the range that open() sets cannot be confused with the end date
// the window gives itself on show.
const QDate kFrom(2024, 3, 1);
const QDate kTo(2024, 3, 10);
const QString kClient = QStringLiteral("22333444000155");
const QString kOtherClient = QStringLiteral("33444555000166");
const QString kSupplier = QStringLiteral("11222333000181");

// The columns in extra, such as cliente, fornecedor or vinculo, are added to the four basic ones.
// A document stored without vinculo has NULL there, which the unlinked case below relies on for
// document 2.
void addDocument(int id, const QString& descricao, const QDateTime& datadoc, const Row& extra = {}) {
  insertRow(testDb(), QStringLiteral("documentos_controle"),
            merged({{QStringLiteral("id"), id}, {QStringLiteral("descricao"), descricao}, {QStringLiteral("datadoc"), datadoc},
                    {QStringLiteral("st"), QStringLiteral("E")}},
                   extra));
}

void addParty(const char* table, const QString& cnpjcpf, const QString& rs) {
  insertRow(testDb(), QString::fromLatin1(table), {{QStringLiteral("cnpjcpf"), cnpjcpf}, {QStringLiteral("rs"), rs}});
}

QDateTime at(const QDate& day, int hour = 12, int minute = 0, int second = 0) {
  return QDateTime(day, QTime(hour, minute, second));
}

// Returns one string per row, in the model's order. All batches are fetched first, since
// rowCount() would otherwise stop at the loaded rows. A name the result lacks gives index -1 and
// so an empty string for each row, not an error.
QStringList column(QSqlQueryModel* model, const char* name) {
  while (model->canFetchMore())
    model->fetchMore();
  QStringList values;
  const int index = model->record().indexOf(QString::fromLatin1(name));
  for (int row = 0; row < model->rowCount(); ++row)
    values << model->index(row, index).data().toString();
  return values;
}

class DocumentSearchWindow : public ModuleFixture {
protected:
  DocumentSearchWindow() : ModuleFixture(at(kToday, 9)) {}

  void SetUp() override {
    ModuleFixture::SetUp();
    TestDatabase::instance().empty({"documentos_controle", "camposadcionais", "camposadcionais_documentos", "cliente",
                                    "fornecedor", "pedido_venda_cabecalho", "mconfig"});
  }

  // The window as a caller finds it: shown, over the days kFrom to kTo.
  TPesquisadocumento& open() {
    openModule(QStringLiteral("1324"));
    auto& w = windows().get<TPesquisadocumento>();
    // Showing the window sets df to the current day, so the dates have to be set after show(), or
    // kTo would be overwritten.
    w.show();
    w.di->setDate(kFrom);
    w.df->setDate(kTo);
    return w;
  }

  // Runs the search with whatever the fields hold at that moment and returns the listed
  // identifiers in grid order. Fields keep their values between calls, so a test changes just what
  // it wants to differ.
  static QStringList filter(TPesquisadocumento& w) {
    w.BitBtn3->click();
    return column(w.selecao, "id");
  }

  // Emits the grid's own signal instead of simulating a mouse click, so the result does not depend
  // on layout or scrolling. The row must already be in selecao.
  static void clickRow(TPesquisadocumento& w, int row) { emit w.DBGrid1->clicked(w.selecao->index(row, 0)); }
};

TEST_F(DocumentSearchWindow, EachFilterAloneAndTheIdentifierWithTheOthers) {
  addParty("cliente", kClient, QStringLiteral("CLIENTE UM"));
  addParty("cliente", kOtherClient, QStringLiteral("CLIENTE DOIS"));
  addParty("fornecedor", kSupplier, QStringLiteral("FORNECEDOR UM"));
  // Documents 1 and 2 sit on the first and the last second of the range. An end date compared as
  // midnight of kTo would lose document 2, stored at 23:59:59.
  addDocument(1, QStringLiteral("ALFA NOTA"), at(kFrom, 0), {{QStringLiteral("cliente"), kClient}, {QStringLiteral("vinculo"), "X"}});
  addDocument(2, QStringLiteral("BETA 100%"), at(kTo, 23, 59, 59), {{QStringLiteral("fornecedor"), kSupplier}});
  // Holds "100" but no percent sign: if the typed "100%" went into the pattern as a wildcard, this
  // row would be listed beside document 2.
  addDocument(3, QStringLiteral("CAPA 1000"), at(kFrom.addDays(4)), {{QStringLiteral("vinculo"), ""}});
  addDocument(4, QStringLiteral("DELTA_1"), at(kFrom.addDays(5)),
              {{QStringLiteral("cliente"), kOtherClient}, {QStringLiteral("vinculo"), "X"}});
  // The day before the range, late in the morning: outside it however the time compares.
  addDocument(5, QStringLiteral("ECO"), at(kFrom.addDays(-1), 10), {{QStringLiteral("vinculo"), "X"}});
  addDocument(6, QStringLiteral("FOCA"), at(kTo.addDays(1), 0));
  // The counterpart for the underscore: as a wildcard, "DELTA_" would also match "DELTAX" here,
  // while the literal text is found in document 4 alone. The mark "N" shows that a link counts as
  // such with "X" and not with just anything filled in.
  addDocument(7, QStringLiteral("GAMA DELTAX1"), at(kFrom.addDays(6)), {{QStringLiteral("vinculo"), "N"}});

  // The field link is the object name of a radio button, and listed holds the expected identifiers
  // in grid order. The identifier narrows the other filters and does not replace them: 5 exists
  // but lies outside the days, so nothing is listed. "4A" has to list nothing too, although MySQL
  // reads such a text as 4 when it compares it with a number.
  const struct {
    const char* what;
    const char* descricao;
    QString cliente;
    QString fornecedor;
    const char* link;
    const char* id;
    QStringList listed;
  } cases[] = {
      {"the days' documents, both end days included", "", {}, {}, "todos", "", {"1", "2", "3", "4", "7"}},
      {"a typed % matches only a %", "100%", {}, {}, "todos", "", {"2"}},
      {"a typed _ matches only a _", "DELTA_", {}, {}, "todos", "", {"4"}},
      {"linked", "", {}, {}, "Vinculados", "", {"1", "4"}},
      {"unlinked: NULL, empty or another mark", "", {}, {}, "naovinculados", "", {"2", "3", "7"}},
      {"a registered client", "", kClient, {}, "todos", "", {"1"}},
      {"a client key of nobody does not filter", "", QStringLiteral("99999999000199"), {}, "todos", "",
       {"1", "2", "3", "4", "7"}},
      {"a registered supplier", "", {}, kSupplier, "todos", "", {"2"}},
      {"the identifier, with leading zeros and blanks", "", {}, {}, "todos", " 0004 ", {"4"}},
      {"the identifier with a description it holds", "DELTA", {}, {}, "todos", "4", {"4"}},
      {"the identifier with a description it lacks", "ALFA", {}, {}, "todos", "4", {}},
      {"the identifier with a link state it lacks", "", {}, {}, "naovinculados", "4", {}},
      {"the identifier with another client", "", kClient, {}, "todos", "4", {}},
      {"the identifier of a document outside the days", "", {}, {}, "todos", "5", {}},
      {"an identifier that is no whole number", "", {}, {}, "todos", "4A", {}},
  };
  TPesquisadocumento& w = open();
  // One window serves all cases, so every field is set in each pass, the empty ones included.
  // Otherwise the filter of an earlier case would carry over.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    w.descricao->setText(QString::fromUtf8(c.descricao));
    w.cliente->setText(c.cliente);
    w.Fornecedor->setText(c.fornecedor);
    w.findChild<QRadioButton*>(QString::fromLatin1(c.link))->setChecked(true);
    w.id->setText(QString::fromLatin1(c.id));
    EXPECT_EQ(filter(w), c.listed);
    // A search chooses its first row by itself. value(0) gives an empty string for an empty list,
    // so the same line also checks that nothing stays chosen when nothing is found.
    EXPECT_EQ(w.selecionado->text(), c.listed.value(0));
  }
}

TEST_F(DocumentSearchWindow, TheEndDateIsTodayOnEveryShowAndTheStartKeepsItsValue) {
  openModule(QStringLiteral("1324"));
  auto& w = windows().get<TPesquisadocumento>();
  w.show();
  // The start date the window has before anyone sets it. It is not tied to the clock, unlike the
  // end date below.
  EXPECT_EQ(w.di->date(), QDate(2006, 11, 3));
  EXPECT_EQ(w.df->date(), kToday);
  w.di->setDate(kFrom);
  w.df->setDate(kTo);
  w.hide();
  // Moves the clock by a day so that the new end date differs both from kTo and from the date of
  // the first show.
  clock.set(at(kToday.addDays(1)));
  w.show();
  EXPECT_EQ(w.di->date(), kFrom);
  EXPECT_EQ(w.df->date(), kToday.addDays(1));
}

TEST_F(DocumentSearchWindow, TheChosenRowShowsItsAttributesAndVoltarDropsTheChoice) {
  addDocument(1, QStringLiteral("ALFA"), at(kFrom));
  addDocument(2, QStringLiteral("BETA"), at(kTo));
  // The key returned for each attribute is used as codigoatributo below, so the test depends on no
  // fixed numbers.
  const QVariant cor = insertRow(testDb(), QStringLiteral("camposadcionais"),
                                 {{QStringLiteral("atributo"), "COR"}, {QStringLiteral("tabela"), "DOCUMENTOS"}});
  const QVariant peso = insertRow(testDb(), QStringLiteral("camposadcionais"),
                                  {{QStringLiteral("atributo"), "PESO"}, {QStringLiteral("tabela"), "DOCUMENTOS"}});
  // Document 1 has a value for COR only and document 2 for both attributes. A list that ignored
  // the document, or kept the rows of the one chosen before, would show up in the count as well as
  // in the values.
  for (const auto& [attribute, document, value] :
       {std::tuple{cor, 1, "VERDE"}, std::tuple{cor, 2, "AZUL"}, std::tuple{peso, 2, "1,5"}})
    insertRow(testDb(), QStringLiteral("camposadcionais_documentos"),
              {{QStringLiteral("codigoatributo"), attribute}, {QStringLiteral("codigoobjeto"), document},
               {QStringLiteral("valor"), value}});

  TPesquisadocumento& w = open();
  // The search chooses document 1 and loads its attributes without a click, so the checks up to
  // clickRow() see the first row's state.
  ASSERT_EQ(filter(w), (QStringList{"1", "2"}));
  EXPECT_EQ(w.selecionado->text(), QStringLiteral("1"));
  EXPECT_EQ(column(w.atributos, "valor"), QStringList{"VERDE"});
  clickRow(w, 1);
  EXPECT_EQ(w.selecionado->text(), QStringLiteral("2"));
  EXPECT_EQ(column(w.atributos, "atributo"), (QStringList{"COR", "PESO"}));
  EXPECT_EQ(column(w.atributos, "valor"), (QStringList{"AZUL", "1,5"}));
  EXPECT_EQ(column(w.atributos, "codigo").size(), 2);

  // A caller's slot gets the choice on "&Confirma"; "&Voltar" leaves the document it held.
  QLineEdit slot;
  // The script runs while the window is modal and stands for the user. It returns d.result(), so
  // the button decides between accepting and rejecting, not the script.
  ui.onShow(QStringLiteral("TPesquisadocumento"), [](QDialog& d) {
    static_cast<TPesquisadocumento&>(d).BitBtn2->click();
    return d.result();
  });
  pickInto(w, slot);
  EXPECT_EQ(slot.text(), QStringLiteral("2"));
  ui.onShow(QStringLiteral("TPesquisadocumento"), [](QDialog& d) {
    static_cast<TPesquisadocumento&>(d).BitBtn1->click();
    return d.result();
  });
  pickInto(w, slot);
  EXPECT_EQ(slot.text(), QStringLiteral("2"));
  EXPECT_EQ(w.selecionado->text(), QString());
}

TEST_F(DocumentSearchWindow, PickedPartiesShowTheirNamesAndEmptyTheResultUntilTheNextFilter) {
  addParty("cliente", kClient, QStringLiteral("CLIENTE UM"));
  addParty("fornecedor", kSupplier, QStringLiteral("FORNECEDOR UM"));
  // One document has the client, one the supplier and one both. The client alone therefore gives 1
  // and 3, both together 3, and the supplier alone 2 and 3.
  addDocument(1, QStringLiteral("ALFA"), at(kFrom), {{QStringLiteral("cliente"), kClient}});
  addDocument(2, QStringLiteral("BETA"), at(kFrom), {{QStringLiteral("fornecedor"), kSupplier}});
  addDocument(3, QStringLiteral("CAPA"), at(kFrom),
              {{QStringLiteral("cliente"), kClient}, {QStringLiteral("fornecedor"), kSupplier}});
  // Builds an answer that acts like a user who chooses a row and confirms: it writes the key into
  // the dialog's selecionado label and accepts. The key is captured by value because the answer
  // runs long after picking() has returned.
  const auto picking = [](const QString& key) {
    return [key](QDialog& d) {
      d.findChild<QLabel*>(QStringLiteral("selecionado"))->setText(key);
      return int(QDialog::Accepted);
    };
  };
  ui.onShow(QStringLiteral("TPesquisacliente"), picking(kClient));
  ui.onShow(QStringLiteral("TPesquisafornecedor"), picking(kSupplier));

  TPesquisadocumento& w = open();
  ASSERT_EQ(filter(w).size(), 3);
  w.Button2->click();
  EXPECT_EQ(w.cliente->text(), kClient);
  EXPECT_EQ(w.dcliente->text(), QStringLiteral("CLIENTE UM"));
  // The three rows found before the pick no longer fit the new filter, so they disappear at once
  // instead of standing under a client they were not searched for.
  EXPECT_EQ(w.selecao->rowCount(), 0);
  EXPECT_EQ(filter(w), (QStringList{"1", "3"}));
  w.Button3->click();
  EXPECT_EQ(w.Fornecedor->text(), kSupplier);
  EXPECT_EQ(w.dfornecedor->text(), QStringLiteral("FORNECEDOR UM"));
  EXPECT_EQ(w.selecao->rowCount(), 0);
  EXPECT_EQ(filter(w), QStringList{"3"});
  // Emptying the key also removes the name shown for it. The supplier picked before stays in force
  // for the next search.
  w.cliente->clear();
  EXPECT_EQ(w.dcliente->text(), QString());
  EXPECT_EQ(filter(w), (QStringList{"2", "3"}));
  EXPECT_EQ(ui.texts(UiEvent::Kind::ShowModal), (QStringList{"TPesquisacliente", "TPesquisafornecedor"}));
}

TEST_F(DocumentSearchWindow, AFailingSearchLeavesTheGridEmptyWithoutAMessage) {
  addDocument(1, QStringLiteral("ALFA"), at(kFrom));
  TPesquisadocumento& w = open();
  ASSERT_EQ(filter(w), QStringList{"1"});
  // Renaming the table makes the search statement fail while the connection itself keeps working.
  // The search before it listed document 1, so an empty grid afterwards proves that the old row
  // was removed.
  testDb().prepare(QStringLiteral("RENAME TABLE documentos_controle TO documentos_controle_fora")).exec();
  // The guard gives the table its name back on every way out of the test. The tests after this one
  // use the same database and would fail without the table.
  const auto restore = qScopeGuard([] {
    testDb().prepare(QStringLiteral("RENAME TABLE documentos_controle_fora TO documentos_controle")).exec();
  });
  EXPECT_EQ(filter(w), QStringList());
  EXPECT_EQ(w.selecionado->text(), QString());
  EXPECT_TRUE(ui.events().empty());
}

TEST_F(DocumentSearchWindow, CadastrarHandsTheFileManagerTheSessionsEightValuesInTheirOrder) {
  // Held loaded, so that what the module received outlives the search's own unload.
  QLibrary standIn(QStringLiteral(DORVENIL_STANDIN));
  ASSERT_TRUE(standIn.load()) << standIn.errorString().toStdString();
  // resolve() returns null when the library does not export the name, so the pointer is checked
  // before the first call. Its argument is the position of a value in the order in which it was
  // handed over, counted from 0.
  const auto received = reinterpret_cast<const char* (*)(int)>(standIn.resolve("dorvenil_received"));
  ASSERT_TRUE(received);
  TPesquisadocumento& w = open();
  w.Button1->click();
  const SuiteLogin& login = windows().session().login;
  // The password is compared, never printed.
  EXPECT_TRUE(QString::fromLatin1(received(4)) == login.servidors && !login.servidors.isEmpty());
  // EXPECT_EQ prints both lists when they differ, so position 4 is missing from them. The other
  // values keep their own positions, 0 to 3 and 5 to 7.
  EXPECT_EQ((QStringList{QString::fromLatin1(received(0)), QString::fromLatin1(received(1)), QString::fromLatin1(received(2)),
                         QString::fromLatin1(received(3)), QString::fromLatin1(received(5)), QString::fromLatin1(received(6)),
                         QString::fromLatin1(received(7))}),
            (QStringList{QStringLiteral("1324"), login.base, QStringLiteral("USUARIO"), login.servidoru, login.porta,
                         QStringLiteral("MySQL"), TestDatabase::instance().name()}));
  EXPECT_TRUE(ui.events().empty());
}

}  // namespace
