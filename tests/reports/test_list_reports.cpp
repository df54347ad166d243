/*
 * Checks the freight schedule and the client analysis, from the rows they select to the printed
 * pages and the saved spreadsheet. The base fixture seeds the parties and the permission, and the
 * derived ones add orders or links and receivables after it. A test hands the report call to
 * `printed`, which arranges for the preview to be saved before running it and then reads the PDF
 * as text. The client analysis first asks whether to save a spreadsheet, so its tests must queue
 * that answer before the call.
 */
#include "platform/codepage.h"
#include "reports/engine/report_preview.h"
#include "reports/list_reports.h"
#include "reports/list_reports_sql.h"
#include "shared/core/module_db.h"
#include "shared/core/permissions.h"
#include "shared/ui/window_registry.h"
#include "tests/reports/pdf_text.h"
#include "tests/reports/saved_preview.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/fixtures.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_database.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Representatives and the carrier are stored in `fornecedor`, clients in `cliente`. Orders, links
// and receivables refer to them by these numbers.
const QString kRep1 = QStringLiteral("11222333000181");
const QString kRep2 = QStringLiteral("55666777000199");
const QString kClient1 = QStringLiteral("22333444000155");
const QString kClient2 = QStringLiteral("33444555000166");
const QString kCarrier = QStringLiteral("44555666000177");

// Gives the tests a fixed time, scripted dialogs and a temporary working directory, so that files
// a report writes can be counted and vanish afterwards.
class ListReports : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(work.isValid());
    // Remembered before the change, so that `TearDown` can go back to it.
    previousDirectory = QDir::currentPath();
    QDir::setCurrent(work.path());
    moduleTestDb();
    TestDatabase::instance().empty({"pedido_venda_cabecalho", "cliente", "fornecedor", "tipodefrete", "ligafornecedorcli", "receber"});
    // 1489 is the permission both reports ask for; a test that wants a refusal calls `permit`
    // again with another code.
    permit(QStringLiteral("1489"));
    addParty("fornecedor", kRep1, QStringLiteral("ALFA REPRESENTACOES"));
    // The semicolon and the quotes are there for the spreadsheet, where both need escaping.
    addParty("fornecedor", kRep2, QStringLiteral("BETA; \"REP\""));
    // The one party with a credit limit. The second client gets none and shows an empty field in
    // the spreadsheet.
    addParty("cliente", kClient1, QStringLiteral("CLIENTE UM"), 5000.5);
    addParty("cliente", kClient2, QStringLiteral("CLIENTE DOIS"));
  }

  static void addParty(const char* table, const QString& cnpjcpf, const QString& rs, const QVariant& limite = {}) {
    Row row{{QStringLiteral("cnpjcpf"), cnpjcpf}, {QStringLiteral("rs"), rs}};
    // A default QVariant is invalid, and then the column is left out of the insert altogether. The
    // calls for `fornecedor` rely on this and never name `limite`.
    if (limite.isValid())
      row.emplace_back(QStringLiteral("limite"), limite);
    insertRow(testDb(), QString::fromLatin1(table), row);
  }

  void TearDown() override {
    windows().clear();
    // The permission test closes this connection, and later tests need it open. The `false` keeps
    // the lookup from opening it by itself, so `open` is called explicitly.
    QSqlDatabase::database(kModuleConnection, false).open();
    // Leaves the temporary directory before the fixture's members are destroyed, which is when
    // QTemporaryDir deletes it.
    QDir::setCurrent(previousDirectory);
  }

  // Replaces the whole session, so codes from an earlier call do not add up.
  static void permit(const QString& codes) {
    Session session;
    session.login.permi = codes;
    windows().setSession(session);
  }

  // Runs the action and answers the text of the PDF saved from the preview it shows.
  QString printed(const std::function<void()>& action) {
    const QString pdf = QDir(work.path()).filePath(QStringLiteral("relatorio.pdf"));
    // Must come before the action, because the preview is shown and saved while the action runs.
    savePreviewAs(ui, pdf);
    action();
    EXPECT_TRUE(ui.texts(UiEvent::Kind::Error).isEmpty());
    return pdfText(pdf);
  }
  // The same as printed lines, each with its blanks run together.
  QStringList printedLines(const std::function<void()>& action) {
    // Called for the file it leaves behind: its result has no blanks, so the same PDF is read
    // again with them. Both functions have to use the same file name.
    printed(action);
    QStringList lines;
    for (const QString& line : pdfTextWithBlanks(QDir(work.path()).filePath(QStringLiteral("relatorio.pdf"))).split(u'\n'))
      if (!line.trimmed().isEmpty())
        lines << line.simplified();
    return lines;
  }
  // The lines of every page that holds any.
  static QList<QStringList> pagesOf(const QString& text) {
    QList<QStringList> pages;
    // Empty lines are skipped, so positions are fixed: 0 is the page number, 1 the title with the
    // time, 2 the group header and 3 the line after it. The page tests index by this.
    for (const QString& page : text.split(u'\f'))
      if (!page.trimmed().isEmpty())
        pages << page.split(u'\n', Qt::SkipEmptyParts);
    return pages;
  }
  // Names as long as their columns hold.
  static void renameParty(const char* table, const QString& cnpjcpf, const QString& rs) {
    // The table name is put in as text because it cannot be bound; the name and the key are bound
    // values.
    testDb()
        .prepare(QStringLiteral("UPDATE %1 SET rs = :rs WHERE cnpjcpf = :c").arg(QString::fromLatin1(table)))
        .bind(QStringLiteral("rs"), rs)
        .bind(QStringLiteral("c"), cnpjcpf)
        .exec();
  }
  static inline const QString kLongName = QStringLiteral("AGROPECUARIA E COMERCIO DE RACOES BOA VISTA DO SUL LTDA EPP");

  // Printed in the report headings, and the day from which overdue amounts and the last six months
  // are counted.
  FixedClock clock{QDateTime(QDate(2024, 3, 18), QTime(9, 30))};
  ScriptedUi ui;
  QTemporaryDir work;
  QString previousDirectory;
};

TEST_F(ListReports, WithoutPermissionBothReportsOnlySayNoAndRunNoQuery) {
  // One digit away from the required 1489.
  permit(QStringLiteral("1488"));
  // A closed connection makes any query throw, so a query run would show as an error.
  QSqlDatabase::database(kModuleConnection, false).close();
  // Both reports have the same signature, so one loop covers them.
  for (const auto& report : {printFreightReport, analyseClients}) {
    ui.clear();
    report(ListReportFilters{}, nullptr);
    // Exactly one event: the refusal, with no question, error or preview beside it. The size is
    // asserted because the first event is read next.
    ASSERT_EQ(ui.events().size(), 1u);
    EXPECT_EQ(ui.events()[0].kind, UiEvent::Kind::Message);
    EXPECT_EQ(ui.events()[0].text, kNoPermission);
  }
}

class FreightReport : public ListReports {
protected:
  void SetUp() override {
    // Runs first because it empties the tables; orders inserted before it would be lost.
    ListReports::SetUp();
    addParty("fornecedor", kCarrier, QStringLiteral("TRANSPORTES RAPIDO"));
    insertRow(testDb(), QStringLiteral("tipodefrete"), {{QStringLiteral("id"), 2}, {QStringLiteral("descricao"), QStringLiteral("RODOVIARIO")}});
    // The defaults give an order the first client and first representative; order 103 is the one
    // that names others.
    struct Order {
      int id;
      const char* status;
      QDateTime data;
      QDate shipping;
      QString client = kClient1;
      QString rep = kRep1;
    };
    // Seen against the range 01/03 to 10/03 used by `march`, order 102 at 23:59:59 is in and order
    // 105, one second later, is out. The last day therefore counts in full.
    const Order orders[] = {
        {101, "D", QDateTime(QDate(2024, 3, 1), QTime(0, 0)), QDate(2024, 3, 20)},       // first day
        {102, "A", QDateTime(QDate(2024, 3, 10), QTime(23, 59, 59)), QDate(2024, 3, 20)}, // last day
        {103, "F", QDateTime(QDate(2024, 3, 5), QTime(8, 0)), QDate(2024, 3, 22), kClient2, kRep2},
        {99, "F", QDateTime(QDate(2024, 3, 5), QTime(8, 0)), QDate(2024, 3, 22)},          // after 103 by shipping date, before by id
        {104, "D", QDateTime(QDate(2024, 2, 29), QTime(23, 59)), QDate(2024, 3, 20)},     // before the range
        {105, "D", QDateTime(QDate(2024, 3, 11), QTime(0, 0)), QDate(2024, 3, 20)},       // after it
    };
    for (const Order& o : orders)
      insertOrder(testDb(), {.id = o.id, .cliente = o.client, .representacao = o.rep,
                             .status = QString::fromLatin1(o.status), .data = o.data,
                             .data_prog_embarque = o.shipping.startOfDay()});
    // Order 101 is the one with a carrier, transport type 2, CIF and a freight value. The others
    // keep these places empty, which the print test also looks for.
    testDb()
        .prepare(QStringLiteral("UPDATE pedido_venda_cabecalho SET fornecedor_frete = :carrier, tipotransporte = 2,"
                                " ciffob = 'CIF', valorfrete = 1234.5 WHERE id = 101"))
        .bind(QStringLiteral("carrier"), kCarrier)
        .exec();
  }

  // The fields go in the order status, representative, client, first day, last day. An empty text
  // leaves that filter off.
  static ListReportFilters march(const QString& status, const QString& representative = {}, const QString& client = {}) {
    return {status, representative, client, QDate(2024, 3, 1), QDate(2024, 3, 10)};
  }
};

// Orders 101 and 102 ship on 20/03, 99 and 103 on 22/03. Sorting by id alone would put 99 first.
// Blanks around a representative or client number are ignored.
TEST_F(FreightReport, FiltersSelectTheOrdersByShippingDateThenId) {
  struct Case {
    const char* what;
    ListReportFilters filters;
    std::vector<int> ids;
  } cases[] = {
      {"every status, both end days", march({}), {101, 102, 99, 103}},
      {"one status", march(QStringLiteral("D")), {101}},
      {"representative, trimmed", march({}, u' ' + kRep2 + u' '), {103}},
      {"client, trimmed", march({}, {}, kClient1 + u' '), {101, 102, 99}},
      {"one day", {{}, {}, {}, QDate(2024, 2, 29), QDate(2024, 2, 29)}, {104}},
  };
  for (const Case& c : cases) {
    // Collected in row order, so the comparison covers the sorting too.
    std::vector<int> ids;
    for (const QSqlRecord& r : freightRows(testDb(), c.filters))
      ids.push_back(r.value(QStringLiteral("id")).toInt());
    EXPECT_EQ(ids, c.ids) << c.what;
  }
}

TEST_F(FreightReport, PrintsOneHeaderPerShippingDateAndTwoLinesPerOrder) {
  const QString text = printed([] { printFreightReport(march({}), nullptr); });
  for (const QString& expected :
       {QStringLiteral("Programação de frete"), QStringLiteral("1 - 1"), QStringLiteral("18/03/2024 09:30:00"),
        QStringLiteral("Pedido: 101"), QStringLiteral("Data pedido:01/03/2024"),
        QStringLiteral("Cliente: 22333444000155 - CLIENTE UM"),
        QStringLiteral("Representante: 11222333000181 - ALFA REPRESENTACOES"), QStringLiteral("St:D"),
        QStringLiteral("Transportadora: 44555666000177 - TRANSPORTES RAPIDO"), QStringLiteral("Tipo trasporte: 2 - RODOVIARIO"),
        QStringLiteral("CIF"), QStringLiteral("Valor do Frete:  1.234,50"), QStringLiteral("Pedido: 103"),
        QStringLiteral("Transportadora:  - Tipo trasporte:  - Valor")})  // an order without carrier and transport type
    EXPECT_TRUE(text.contains(withoutBlanks(expected))) << expected.toStdString() << "\n" << text.toStdString();
  // Two orders share each of these dates, yet each date is printed once. The search texts have no
  // blanks because the PDF text has none.
  EXPECT_EQ(text.count(QStringLiteral("DatadeEmbarque:20/03/2024")), 1);
  EXPECT_EQ(text.count(QStringLiteral("DatadeEmbarque:22/03/2024")), 1);
  // The second order of 20/03 stands before the header of 22/03, so the orders are grouped under
  // their own date.
  EXPECT_LT(text.indexOf(QStringLiteral("Pedido:102")), text.indexOf(QStringLiteral("DatadeEmbarque:22/03/2024")));
  EXPECT_FALSE(text.contains(QStringLiteral("Pedido:104")));
}

TEST_F(FreightReport, RealSizedFreightAndLongNamesPrintWithoutLosingADigit) {
  renameParty("cliente", kClient1, kLongName);
  renameParty("fornecedor", kCarrier, kLongName);
  testDb().prepare(QStringLiteral("UPDATE pedido_venda_cabecalho SET valorfrete = 9999999999.99 WHERE id = 101")).exec();
  // Of the orders with status D, 101 alone falls in the range. The full list of lines is thus two
  // heading lines, one date header and the two lines of that order.
  const QStringList lines = printedLines([] { printFreightReport(march(QStringLiteral("D")), nullptr); });
  // The names end in an ellipsis where their places end; the freight keeps every digit.
  EXPECT_EQ(lines, (QStringList{QStringLiteral("1-1"), QStringLiteral("Programação de frete 18/03/2024 09:30:00"),
                                QStringLiteral("Data de Embarque: 20/03/2024"),
                                QStringLiteral("Pedido: 101 Data pedido:01/03/2024 Cliente: 22333444000155 - AGROPECUARIA E COMERCIO DE RACOE…"
                                               " Representante: 11222333000181 - ALFA REPRESENTACOES St:D"),
                                QStringLiteral("Transportadora: 44555666000177 - AGROPECUARIA E COMERCIO DE RACO… Tipo trasporte: 2 - RODOVIARIO"
                                               " CIF Valor do Frete: 9.999.999.999,99")}))
      << lines.join(u'\n').toStdString();
}

TEST_F(FreightReport, AShippingDayContinuedOnTheNextPageRepeatsItsHeader) {
  // With order 101 this makes 31 orders for one shipping date, at two lines each, more than one
  // page holds.
  for (int id = 201; id <= 230; ++id)
    insertOrder(testDb(), {.id = id, .cliente = kClient1, .representacao = kRep1, .status = QStringLiteral("D"),
                           .data = QDateTime(QDate(2024, 3, 4), QTime(8, 0)), .data_prog_embarque = QDate(2024, 3, 20).startOfDay()});
  const QList<QStringList> pages = pagesOf(printed([] { printFreightReport(march(QStringLiteral("D")), nullptr); }));
  // Without a second page the loop below would prove nothing about repeated headers.
  ASSERT_GE(pages.size(), 2);
  for (qsizetype p = 0; p < pages.size(); ++p) {
    // `value` gives an empty text for a missing line, so a short page fails the comparison instead
    // of an index check.
    EXPECT_EQ(pages[p].value(0), QStringLiteral("%1-%2").arg(p + 1).arg(pages.size())) << p;
    EXPECT_EQ(pages[p].value(2), QStringLiteral("DatadeEmbarque:20/03/2024")) << p << "\n" << pages[p].join(u'\n').toStdString();
    // An order follows the date header directly, so no page ends its heading without content.
    EXPECT_TRUE(pages[p].value(3).startsWith(QStringLiteral("Pedido:"))) << p;
  }
  EXPECT_TRUE(pages.last().join(QString()).contains(QStringLiteral("Pedido:230")));
}

class ClientAnalysis : public ListReports {
protected:
  void SetUp() override {
    ListReports::SetUp();
    // The first client is linked to both representatives. Its figures are therefore printed twice
    // and enter the overall sums twice. The element type of the list comes from the first pair, to
    // which the other two are converted.
    for (const auto& [rep, client] : {std::pair{kRep1, kClient1}, {kRep1, kClient2}, {kRep2, kClient1}})
      insertRow(testDb(), QStringLiteral("ligafornecedorcli"), {{QStringLiteral("forne"), rep}, {QStringLiteral("cli"), client}});
    // The rows give these figures for the first client: open 100 + 300 = 400, last six months 100
    // + 250 = 350, overdue 100, and a last purchase of 250 on 15/03/2024. The 300 was issued on
    // 01/08/2023, before the six months, and is not due until 25/03. The cancelled 999 is newer
    // than the 250 but must not become the last purchase.
    struct Receivable {
      const char* status;
      double valor;
      QDateTime emitted;
      QDate due;
    };
    // Now is 18/03/2024 09:30: six months back is 18/09/2023.
    const Receivable receivables[] = {
        {"A", 100, QDateTime(QDate(2024, 3, 1), QTime(0, 0)), QDate(2024, 3, 10)},    // open, overdue
        {"B", 250, QDateTime(QDate(2024, 3, 15), QTime(10, 0)), QDate(2024, 4, 15)},  // the latest purchase
        {"C", 999, QDateTime(QDate(2024, 3, 17), QTime(0, 0)), QDate(2024, 3, 1)},    // cancelled: counts nowhere
        {"A", 300, QDateTime(QDate(2023, 8, 1), QTime(0, 0)), QDate(2024, 3, 25)},    // open, older than six months
    };
    for (const Receivable& r : receivables)
      insertReceivable(testDb(), {.cliente = kClient1, .status = QString::fromLatin1(r.status), .valor = r.valor,
                                  .dataemissao = r.emitted, .datavencimento = r.due.startOfDay()});
  }

  // `count` more clients, "CLIENTE 00" on, linked to the second representative.
  static void linkClientsToSecondRepresentative(int count) {
    for (int i = 0; i < count; ++i) {
      // The index is padded to five digits, so the number has 14 like the seeded ones: 7 gives
      // 90000000000007.
      const QString client = QStringLiteral("900000000%1").arg(i, 5, 10, QLatin1Char('0'));
      // Two digits keep name order equal to number order, and these names sort before CLIENTE UM,
      // the client with figures.
      addParty("cliente", client, QStringLiteral("CLIENTE %1").arg(i, 2, 10, QLatin1Char('0')));
      insertRow(testDb(), QStringLiteral("ligafornecedorcli"), {{QStringLiteral("forne"), kRep2}, {QStringLiteral("cli"), client}});
    }
  }
};

TEST_F(ClientAnalysis, SavesTheLinksAsASpreadsheetUnderTheTrimmedNamePlusCsv) {
  const QString titles = QStringLiteral(
      "Cnpj Representante;Razão social Representante;Cnpj Cliente;Razão social;Limite;Data Ultima compra;"
      "Valor Ultima Compra;Valor total em Aberto;Valor Ultima meses;Valor Vencido");
  // Unlike the printed report, the spreadsheet has no thousands separators and no padded decimals:
  // 5000.5 becomes 5000,5, where the page shows 5.000,50.
  const QString client1 = kClient1 + QStringLiteral(";CLIENTE UM;5000,5;15/03/2024;250;400;350;100");
  // A field holding a semicolon or a quote is put in quotes and its inner quotes are doubled. The
  // second client has no limit and no receivables, so its line ends in six empty fields.
  struct Case {
    const char* what;
    QString representative;
    QStringList lines;
  } cases[] = {
      {"every representative",
       QString(),
       {titles, kRep1 + QStringLiteral(";ALFA REPRESENTACOES;") + kClient2 + QStringLiteral(";CLIENTE DOIS;;;;;;"),
        kRep1 + QStringLiteral(";ALFA REPRESENTACOES;") + client1,
        kRep2 + QStringLiteral(";\"BETA; \"\"REP\"\"\";") + client1}},
      {"one representative", kRep2 + u' ', {titles, kRep2 + QStringLiteral(";\"BETA; \"\"REP\"\"\";") + client1}},
  };
  const QString chosen = QDir(work.path()).filePath(QStringLiteral("analise.csv"));
  for (const Case& c : cases) {
    ui.clear();
    ui.answerQuestion(true);
    // The blanks around the name must be cut off, and ".csv" is added even to a name that already
    // ends in it, giving analise.csv.csv.
    ui.answerFile(QStringLiteral("  ") + chosen + QStringLiteral(" "));
    analyseClients({{}, c.representative, {}, {}, {}}, nullptr);
    EXPECT_EQ(ui.texts(UiEvent::Kind::Question), QStringList{QStringLiteral("Deseja Salva para excel ?")}) << c.what;
    EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{QStringLiteral("Arquivo Salvo em ") + chosen + QStringLiteral(".csv")})
        << c.what;
    // Both cases write to the same path, so the second also shows that the earlier, longer content
    // is replaced.
    QFile file(chosen + QStringLiteral(".csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.what;
    // The file is in code page 1252; read as UTF-8, the accented titles would not match. Each line
    // ends in CR LF, the last one included.
    const QString written = cp1252::decode(file.readAll());
    EXPECT_EQ(written, c.lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")) << c.what;
  }
  EXPECT_FALSE(QFile::exists(chosen));
}

TEST_F(ClientAnalysis, ACancelledSaveDialogWritesNothingAndShowsNoReport) {
  ui.answerQuestion(true);
  // An empty file name is how the scripted dialog reports a cancel.
  ui.answerFile(QString());
  analyseClients({}, nullptr);
  EXPECT_EQ(ui.texts(UiEvent::Kind::SaveFile).size(), 1);
  EXPECT_TRUE(ui.texts(UiEvent::Kind::Message).isEmpty());
  // Having chosen the spreadsheet, the user does not get the preview as a substitute when
  // cancelling.
  EXPECT_TRUE(ui.texts(UiEvent::Kind::ShowModal).isEmpty());
  EXPECT_TRUE(QDir(work.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(ClientAnalysis, ThePreviewsSaveCancelledWritesNoPdf) {
  ui.answerQuestion(false);
  // Starts as true so that the test fails if the preview never opens and the handler below never
  // runs.
  bool saved = true;
  // The handler runs while `analyseClients` is showing the preview, so it can press the save
  // button and look at the directory before the dialog is gone. The cast relies on this name
  // belonging to a ReportPreview.
  ui.onShow(QStringLiteral("ReportPreview"), [&](QDialog& d) {
    ui.answerFile(QString());
    static_cast<ReportPreview&>(d).salvarPdf->click();
    saved = !QDir(work.path()).entryList(QDir::Files).isEmpty();
    return 0;
  });
  analyseClients({}, nullptr);
  // Proves that the button did reach the save dialog; without this, an unconnected button would
  // also leave no file.
  EXPECT_EQ(ui.texts(UiEvent::Kind::SaveFile).size(), 1);
  EXPECT_FALSE(saved);
  EXPECT_TRUE(ui.texts(UiEvent::Kind::Error).isEmpty());
}

TEST_F(ClientAnalysis, ReportGroupsByRepresentativeAndSumsOpenAndOverdue) {
  ui.answerQuestion(false);
  const QString text = printed([] { analyseClients({}, nullptr); });
  for (const QString& expected :
       {QStringLiteral("Analítico por cliente"), QStringLiteral("1 - 1"), QStringLiteral("18/03/2024 09:30:00"),
        QStringLiteral("Cliente"), QStringLiteral("Dt.Ult.Compra"), QStringLiteral("Comp.ult.6 meses"), QStringLiteral("Vencido"),
        QStringLiteral("5.000,50"), QStringLiteral("15/03/2024"), QStringLiteral("250,00"), QStringLiteral("350,00"),
        QStringLiteral("800,00"),  // open, summed over both links of the client
        QStringLiteral("200,00")})  // overdue, the same
    EXPECT_TRUE(text.contains(withoutBlanks(expected))) << expected.toStdString() << "\n" << text.toStdString();
  EXPECT_EQ(text.count(QStringLiteral("11222333000181-ALFAREPRESENTACOES")), 1);
  EXPECT_EQ(text.count(QStringLiteral("55666777000199-BETA;\"REP\"")), 1);
  // Clients are sorted by name: by number, CLIENTE UM with 22333444000155 would come first.
  EXPECT_LT(text.indexOf(QStringLiteral("CLIENTEDOIS")), text.indexOf(QStringLiteral("CLIENTEUM")));
}

TEST_F(ClientAnalysis, ARepresentativeContinuedOnTheNextPageRepeatsItsHeaderAndColumnTitles) {
  // With the first client this gives the second representative 71 clients.
  linkClientsToSecondRepresentative(70);
  ui.answerQuestion(false);
  const QList<QStringList> pages = pagesOf(printed([] { analyseClients({{}, kRep2, {}, {}, {}}, nullptr); }));
  ASSERT_GE(pages.size(), 2);
  for (qsizetype p = 0; p < pages.size(); ++p) {
    EXPECT_EQ(pages[p].value(0), QStringLiteral("%1-%2").arg(p + 1).arg(pages.size())) << p;
    EXPECT_EQ(pages[p].value(2), QStringLiteral("55666777000199-BETA;\"REP\"")) << p << "\n" << pages[p].join(u'\n').toStdString();
    EXPECT_EQ(pages[p].value(3), QStringLiteral("ClienteLimiteDt.Ult.CompraVl.Ult.CompVlRec.AbertoComp.ult.6mesesVencido")) << p;
  }
  // The added clients have no receivables and the filter leaves a single link of the first client,
  // so the sums are 400 and 100, not the doubled 800 and 200.
  EXPECT_EQ(pages.last().last(), QStringLiteral("400,00100,00"));  // the sums close the last page
}

// Fifty clients fill the first page; the overall sums alone on the next one belong to no
// representative, so none is repeated above them.
TEST_F(ClientAnalysis, SumsAloneOnTheLastPageRepeatNoRepresentative) {
  // 49 added clients and the first one make the fifty. The number is tied to the page layout: a
  // change in row height or margins may call for another count.
  linkClientsToSecondRepresentative(49);
  ui.answerQuestion(false);
  const QList<QStringList> pages = pagesOf(printed([] { analyseClients({{}, kRep2, {}, {}, {}}, nullptr); }));
  ASSERT_EQ(pages.size(), 2);
  // Compared as a whole page, so a repeated representative or title row would show up as an extra
  // line.
  EXPECT_EQ(pages[1], (QStringList{"2-2", QStringLiteral("Analíticoporcliente18/03/202409:30:00"), "400,00100,00"}));
}

TEST_F(ClientAnalysis, RealSizedFiguresAndLongNamesPrintWhole) {
  renameParty("cliente", kClient1, kLongName);
  testDb().prepare(QStringLiteral("UPDATE cliente SET limite = 9999999999.99 WHERE cnpjcpf = :c")).bind(QStringLiteral("c"), kClient1).exec();
  insertReceivable(testDb(), {.cliente = kClient1, .status = QStringLiteral("A"), .valor = 9999999999.99,
                              .dataemissao = QDateTime(QDate(2024, 3, 16), QTime(8, 0)), .datavencimento = QDate(2024, 3, 17).startOfDay()});
  ui.answerQuestion(false);
  // The filter leaves one client line, so the closing sums equal that line's open and overdue
  // figures.
  const QStringList lines = printedLines([] { analyseClients({{}, kRep2, {}, {}, {}}, nullptr); });
  // The name gives its room to the figures, which print whole.
  EXPECT_EQ(lines, (QStringList{QStringLiteral("1-1"), QStringLiteral("Analítico por cliente 18/03/2024 09:30:00"),
                                QStringLiteral("55666777000199 - BETA; \"REP\""),
                                QStringLiteral("Cliente Limite Dt.Ult.Compra Vl.Ult.Comp Vl Rec.Aberto Comp.ult.6 meses Vencido"),
                                QStringLiteral("22333444000155 AGROPECUARIA E COMERCIO … 9.999.999.999,99 16/03/2024 9.999.999.999,99"
                                               " 10.000.000.399,99 10.000.000.349,99 10.000.000.099,99"),
                                QStringLiteral("10.000.000.399,99 10.000.000.099,99")}))
      << lines.join(u'\n').toStdString();
}

}  // namespace
