/*
 * Checks which rows each lookup dialog lists for a given search, by running its real query against
 * a small shared catalogue. SetUpTestSuite() fills the tables once; the tests build dialogs, set
 * inputs such as tipo or the radio buttons, call filter() and compare the keys it reads from the
 * first column. They only read, so the rows stay valid for the whole suite, and a test that wrote
 * would disturb the others. Where row order is not under test, the keys are sorted before the
 * comparison.
 */
#include "shared/ui/lookup/pesquisacentrodecusto.h"
#include "shared/ui/lookup/pesquisacliente.h"
#include "shared/ui/lookup/pesquisaconta.h"
#include "shared/ui/lookup/pesquisafornecedor.h"
#include "shared/ui/lookup/pesquisaplanodecontas.h"
#include "shared/ui/lookup/pesquisaprodutoeinsumo.h"
#include "shared/ui/lookup/pesquisatipodefrete.h"
#include "shared/ui/lookup/pesquisausu.h"
#include "tests/lookup/lookup_driver.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_database.h"

#include <QRadioButton>
#include <QSqlRecord>
#include <functional>
#include <iterator>
#include <memory>

namespace {

using Make = std::function<std::unique_ptr<LookupDialog>()>;

template <class Dialog>
std::unique_ptr<LookupDialog> make() {
  return std::make_unique<Dialog>();
}

const QString kRep = QStringLiteral("99999999000199");
const QString kOtherRep = QStringLiteral("88888888000188");

// One small catalogue for every member; each test reads it through the real dialogs.
class LookupQueries : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    moduleTestDb();
    const Db& db = testDb();
    TestDatabase::instance().empty({"fornecedor", "ligafornecedorfor", "cliente", "ligafornecedorcli",
                                    "fabricamanutprodutoproduzidoeinsumos", "centrodecusto", "planodecontas",
                                    "usuario", "tipodefrete", "conta"});
    // The same parties as suppliers and as clients, each with its own link table.
    for (const auto& [entity, link] : {std::pair{"fornecedor", "ligafornecedorfor"}, std::pair{"cliente", "ligafornecedorcli"}}) {
      // SOL stands in rs for party 2 and in fantasia for party 3, so a search must look in both
      // columns. Party 4 has neither name nor link: it is listed without a restriction and left
      // out with one. An empty QVariant is stored as NULL.
      const struct {
        const char* cnpjcpf;
        QVariant rs, fantasia;
        QString linkedTo;
      } parties[] = {
          {"10000000000001", "MERCADO CENTRAL", "CENTRAL", kRep},
          {"10000000000002", "PADARIA SOL", {}, kRep},
          {"10000000000003", "MERCADO NORTE", "SOL NASCENTE", kOtherRep},
          {"10000000000004", {}, {}, {}},
      };
      for (const auto& p : parties) {
        insertRow(db, entity, {{"cnpjcpf", p.cnpjcpf}, {"rs", p.rs}, {"fantasia", p.fantasia}});
        if (!p.linkedTo.isEmpty())
          insertRow(db, link, {{"forne", p.linkedTo}, {"cli", p.cnpjcpf}});
      }
    }
    const struct {
      int id;
      const char* descricao;
      const char* codigofabrica;
      // Products 1, 2 and 5 can be listed. NULL and an empty desativado both mean active, while 3
      // is deactivated and 4 lacks the order mark, though their other columns would match.
      QVariant verpedido, desativado;
    } products[] = {
        {1, "PARAFUSO SEXTAVADO", "PS-10", "X", {}},
        {2, "PORCA SEXTAVADA", "PC-10", "X", ""},
        {3, "PARAFUSO DESATIVADO", "PD-10", "X", "X"},
        {4, "PARAFUSO FORA DO PEDIDO", "PF-10", {}, {}},
        {5, "ARRUELA LISA", "PS", "X", {}},
    };
    for (const auto& p : products)
      insertRow(db, "fabricamanutprodutoproduzidoeinsumos",
                {{"id", p.id}, {"descricao", p.descricao}, {"codigofabrica", p.codigofabrica},
                 {"verpedido", p.verpedido}, {"desativado", p.desativado}});
    const struct {
      const char* codigo;
      const char* descricao;
      const char* dc;
      // An X here keeps 1.05 out of the results although its class and description match; NULL and
      // an empty text do not exclude. An account of class A, such as 1.03, is listed for both D
      // and C.
      QVariant bcpr;
    } accounts[] = {
        {"1.01", "VENDAS", "D", {}},          {"1.02", "VENDAS EXTERNAS", "C", ""},
        {"1.03", "RATEIO GERAL", "A", {}},    {"1.04", "VENDAS MISTAS", "DC", {}},
        {"1.05", "VENDAS BLOQUEADAS", "D", "X"}, {"11.01", "OUTRAS VENDAS", "D", {}},
    };
    for (const char* table : {"centrodecusto", "planodecontas"})
      for (const auto& a : accounts)
        insertRow(db, table,
                  {{"codigo", a.codigo}, {"descricao", a.descricao}, {"encadeamento", "1"}, {"dc", a.dc},
                   {"bcpr", a.bcpr}});
    insertRow(db, "usuario", {{"login", "ana"}, {"nome", "ANA PAULA"}});
    insertRow(db, "usuario", {{"login", "bia"}, {"nome", "BEATRIZ"}});
    // A NULL name matches no LIKE pattern, not even one for any text, yet this user has to appear
    // in an empty search.
    insertRow(db, "usuario", {{"login", "cris"}, {"nome", QVariant()}});
    const char* freightTypes[] = {"CIF", "FOB", "FRETE 100% PAGO", "FRETE 1000 PAGO", "FOB_SP",
                                  "FOBXSP", "D'AGUA", "BARRA\\SP", "BARRASP"};
    // Ids follow the array from 1, so the keys expected below can be read off its positions:
    // FOB_SP is fifth and has id 5.
    for (int i = 0; i < int(std::size(freightTypes)); ++i)
      insertRow(db, "tipodefrete", {{"id", i + 1}, {"descricao", freightTypes[i]}});
    insertRow(db, "conta", {{"codigo", 1}, {"descricao", "BANCO DO BRASIL"}});
    insertRow(db, "conta", {{"codigo", 2}, {"descricao", "CAIXA ECONOMICA"}});
  }

  // A failed query leaves an empty list, which some cases expect, so errors are checked
  // separately.
  void TearDown() override { EXPECT_EQ(ui.texts(UiEvent::Kind::Error), QStringList()); }

  ScriptedUi ui;
};

TEST_F(LookupQueries, EveryMemberListsItsColumnsAndPicksTheFirstRowsKey) {
  const struct {
    const char* dialog;
    Make make;
    const char* text;
    QStringList columns;
  } members[] = {
      {"supplier", make<TPesquisafornecedor>, "MERCADO", {"cnpjcpf", "rs", "fantasia"}},
      {"client", make<TPesquisacliente>, "MERCADO", {"cnpjcpf", "rs", "fantasia"}},
      {"product", make<TPesquisaprodutoeinsumo>, "SEXTAVAD", {"id", "descricao"}},
      {"cost centre", make<TPesquisacentrodecusto>, "VENDAS", {"codigo", "descricao", "encadeamento"}},
      {"chart of accounts", make<TPesquisaplanodecontas>, "VENDAS", {"codigo", "descricao", "encadeamento"}},
      {"user", make<TPesquisausu>, "A", {"login", "nome"}},
      {"freight type", make<TPesquisatipodefrete>, "FOB", {"id", "descricao"}},
      {"bank account", make<TPesquisaconta>, "BANCO", {"codigo", "descricao"}},
  };
  for (const auto& m : members) {
    SCOPED_TRACE(m.dialog);
    auto dialog = m.make();
    const QStringList keys = filter(*dialog, QString::fromLatin1(m.text));
    ASSERT_GE(keys.size(), 1);
    QStringList columns;
    // The order of the columns matters as well as their names: the key has to be first, since
    // filter() reads column 0.
    for (int c = 0; c < dialog->selecao->columnCount(); ++c)
      columns << dialog->selecao->record().fieldName(c);
    EXPECT_EQ(columns, m.columns);
    EXPECT_EQ(dialog->selecionado->text(), keys.first());

    // A search without a match must also clear the pick, or the caller would get a key from a list
    // no longer shown.
    EXPECT_EQ(filter(*dialog, QStringLiteral("NADA PARECIDO")), QStringList());
    EXPECT_EQ(dialog->selecionado->text(), QString());
  }
}

// Each case runs on both dialogs, because suppliers and clients hold the same parties in separate
// tables. With kRep, SOL finds party 2 alone: party 3 also matches by fantasia, but is linked to
// kOtherRep.
TEST_F(LookupQueries, SuppliersAndClientsByNameWithinTheRepresentativesLinks) {
  const struct {
    const char* what;
    QString tipo;
    const char* text;
    QStringList listed;
  } cases[] = {
      {"no tipo: every row, with a name or not", "", "", {"10000000000001", "10000000000002", "10000000000003", "10000000000004"}},
      {"a one-character tipo restricts nothing", "9", "", {"10000000000001", "10000000000002", "10000000000003", "10000000000004"}},
      {"rs or fantasia holds the text", "", "SOL", {"10000000000002", "10000000000003"}},
      {"the search text is trimmed", "", "  CENTRAL ", {"10000000000001"}},
      {"a representative sees only his links", kRep, "", {"10000000000001", "10000000000002"}},
      {"tipo is trimmed", u' ' + kRep + u' ', "", {"10000000000001", "10000000000002"}},
      {"a name search stays inside the links", kRep, "SOL", {"10000000000002"}},
      {"another representative", kOtherRep, "MERCADO", {"10000000000003"}},
      {"a representative without links", QStringLiteral("77777777000177"), "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TPesquisafornecedor supplier;
    supplier.tipo = c.tipo;
    EXPECT_EQ(sorted(filter(supplier, QString::fromLatin1(c.text))), c.listed) << "supplier";
    TPesquisacliente client;
    client.tipo = c.tipo;
    EXPECT_EQ(sorted(filter(client, QString::fromLatin1(c.text))), c.listed) << "client";
  }
}

// The text may match part of the description or the whole maker's code, and both marks apply to
// either match. PD-10 is exactly the code of product 3 and still finds nothing, because 3 is
// deactivated; a condition that tied the marks to the description alone would list it.
TEST_F(LookupQueries, ProductsThatAreOrderableAndActiveByDescriptionOrExactMakersCode) {
  const struct {
    const char* text;
    QStringList listed;
  } cases[] = {
      {"", {"1", "2", "5"}},     // deactivated (3) and not orderable (4) never
      {"SEXTAVAD", {"1", "2"}},  // part of the description
      {"PARAFUSO", {"1"}},
      {"PS-10", {"1"}},          // the maker's code, exactly
      {"PS", {"5"}},             // not product 1, whose code only starts with it
      {"PS-1", {}},
      {"PD-10", {}},
      {"PF-10", {}},
  };
  // One dialog serves all cases, so each search must fully replace the one before.
  TPesquisaprodutoeinsumo dialog;
  for (const auto& c : cases)
    EXPECT_EQ(sorted(filter(dialog, QString::fromLatin1(c.text))), c.listed) << c.text;
}

// For class C the cost centres are 1.02 with C and 1.03 with A; the chart adds 1.04, whose DC
// contains C. In a code search the text must come at the start: .01 occurs in 1.01 and 11.01 but
// begins neither.
TEST_F(LookupQueries, AccountsOfTheClassByDescriptionOrCodePrefix) {
  const struct {
    const char* what;
    const char* classLetter;
    bool byCode;
    const char* text;
    QStringList costCentres, chartOfAccounts;  // "DC" serves both classes in the chart only
  } cases[] = {
      {"class D", "D", false, "", {"1.01", "1.03", "11.01"}, {"1.01", "1.03", "1.04", "11.01"}},
      {"class C", "C", false, "", {"1.02", "1.03"}, {"1.02", "1.03", "1.04"}},
      {"description holds the text", "D", false, "VENDAS", {"1.01", "11.01"}, {"1.01", "1.04", "11.01"}},
      {"code starts with the text", "D", true, "1.0", {"1.01", "1.03"}, {"1.01", "1.03", "1.04"}},
      {"code does not merely hold it", "D", true, ".01", {}, {}},
      {"an underscore in a code is no wildcard", "D", true, "1_", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TPesquisacentrodecusto costCentre;
    TPesquisaplanodecontas chart;
    for (AccountLookup* dialog : std::initializer_list<AccountLookup*>{&costCentre, &chart}) {
      // Class letter and search column must be set before filter() presses the button, as the
      // result depends on both.
      dialog->tipo->setText(QString::fromLatin1(c.classLetter));
      (c.byCode ? dialog->RadioButton2 : dialog->RadioButton1)->click();
    }
    EXPECT_EQ(sorted(filter(costCentre, QString::fromLatin1(c.text))), c.costCentres) << "cost centre";
    EXPECT_EQ(sorted(filter(chart, QString::fromLatin1(c.text))), c.chartOfAccounts) << "chart of accounts";
  }
}

TEST_F(LookupQueries, UsersFreightTypesAndBankAccountsByDescription) {
  const struct {
    const char* what;
    Make make;
    const char* text;
    QStringList listed;
  } cases[] = {
      {"every user, named or not", make<TPesquisausu>, "", {"ana", "bia", "cris"}},
      {"user by part of the name", make<TPesquisausu>, "PAULA", {"ana"}},
      {"freight type", make<TPesquisatipodefrete>, "FO", {"2", "5", "6"}},
      {"bank account", make<TPesquisaconta>, "ECONOMICA", {"2"}},
      {"every bank account", make<TPesquisaconta>, "", {"1", "2"}},
  };
  for (const auto& c : cases) {
    auto dialog = c.make();
    EXPECT_EQ(sorted(filter(*dialog, QString::fromLatin1(c.text))), c.listed) << c.what;
  }
}

// In a LIKE pattern % stands for any text, _ for one character, and a backslash escapes what
// follows, so the typed text must not act as a pattern. Otherwise 100% would also find FRETE 1000
// PAGO (id 4), B_S would find FOBXSP (id 6), and % alone would list all nine rows.
TEST_F(LookupQueries, WildcardsQuotesAndBackslashesInTheTextMatchLiterally) {
  const struct {
    const char* text;
    QStringList listed;
  } cases[] = {
      {"100%", {"3"}},    // not "FRETE 1000 PAGO"
      {"B_S", {"5"}},     // not "FOBXSP"
      {"D'A", {"7"}},
      {"'", {"7"}},
      {"A\\S", {"8"}},    // not "BARRASP"
      {"%", {"3"}},
  };
  TPesquisatipodefrete dialog;
  for (const auto& c : cases)
    EXPECT_EQ(filter(dialog, QString::fromLatin1(c.text)), c.listed) << c.text;
}

}  // namespace
