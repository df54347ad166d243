/*
 * Checks the commission report from its plain rules up to the window a user prints from. The
 * layout tests build bands or CommissionLine values by hand, write them out with writeReportPdf
 * and compare the text that pdfText reads back, page by page where the breaks matter. The window
 * tests share one set of orders, invoices and receivables from March 2024, inserted again before
 * each test, and their expected numbers follow from those rows. Changing a seeded row therefore
 * moves the expectations of several tests at once. Expected PDF lines carry no blanks, because the
 * extracted text has none.
 */
#include "reports/commission_report.h"
#include "reports/commission_report_rules.h"
#include "reports/commission_report_sql.h"
#include "reports/engine/report.h"
#include "reports/report_bands.h"
#include "reports/relmais.h"
#include "shared/ui/lookup/pesquisafornecedor.h"
#include "shared/ui/window_registry.h"
#include "tests/reports/pdf_text.h"
#include "tests/reports/saved_preview.h"
#include "tests/support/fixtures.h"
#include "tests/support/module_fixture.h"
#include "tests/support/test_database.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kRep1 = QStringLiteral("11222333000181");
const QString kRep2 = QStringLiteral("55666777000199");
const QString kClient = QStringLiteral("22333444000155");
// The report leaves out both bounds, so with these dates its first day is 2 March and its last is
// 19 March. The seeded orders and invoices sit on and just inside them.
const QDate kFrom(2024, 3, 1), kTo(2024, 3, 20);

// AllPaid wants something paid and nothing open, Open wants something open whatever was paid, and
// None wants both sums at zero. An invoice without receivables (0 and 0) thus belongs to None and
// not to AllPaid, and one with 10 open and 70 paid belongs to Open.
TEST(CommissionReportRules, KeepsALineByTheInvoicesOpenAndPaidReceivables) {
  using enum CommissionDuplicates;
  struct Case {
    const char* what;
    CommissionDuplicates kind;
    double open, paid;
    bool kept;
  } cases[] = {
      {"all paid", AllPaid, 0, 70, true},
      {"all paid, some open", AllPaid, 10, 70, false},
      {"all paid, none at all", AllPaid, 0, 0, false},
      {"open", Open, 10, 0, true},
      {"open and paid", Open, 10, 70, true},
      {"open, none open", Open, 0, 70, false},
      {"none", None, 0, 0, true},
      {"none, some paid", None, 0, 70, false},
      {"none, some open", None, 10, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(keepsCommissionLine(c.kind, c.open, c.paid), c.kept) << c.what;
}

TEST(CommissionReportRules, TitleNamesDatesDateKindDuplicatesAndRepresentative) {
  // The third value picks the kind of date: false gives "Data NFe", true gives "Data Pedido".
  EXPECT_EQ(commissionReportTitle({kFrom, kTo, false, QStringLiteral("Sem Duplicatas"), kRep1, QStringLiteral("ALFA")}),
            QStringLiteral("Data:01/03/2024 à 20/03/2024 Data NFe Sem Duplicatas Rep:11222333000181 - ALFA"));
  // Without a representative the separator stays, so the title ends in "Rep: - ", trailing blank
  // included.
  EXPECT_EQ(commissionReportTitle({kFrom, kTo, true, QStringLiteral("Com Duplicatas em aberto"), {}, {}}),
            QStringLiteral("Data:01/03/2024 à 20/03/2024 Data Pedido Com Duplicatas em aberto Rep: - "));
}

// Groups nested in a representative and an invoice header, on landscape pages of 200 mm
// under a 20 mm page header: each band is 10 mm and prints its name.
class NestedGroupPages : public ::testing::Test {
protected:
  // The name is captured by value because the band is drawn later, inside writeReportPdf, when the
  // argument is gone. A closesLevel of -1 closes no group, 0 ends the representative and 1 ends
  // the invoice.
  static ReportBand band(const QString& name, int closesLevel = -1) {
    ReportBand b{10, [name](ReportCanvas& c, const BandContext&) { c.text({0, 0, 200, 10}, name); }};
    b.closesLevel = closesLevel;
    return b;
  }
  static ReportBand header(const QString& name, int level) {
    return groupHeader(10, [name](ReportCanvas& c) { c.text({0, 0, 200, 10}, name); }, level);
  }
  // The bands' names on every page, in order.
  QList<QStringList> pages(const std::vector<ReportBand>& body) {
    // The page header has a height but no drawing: it takes 20 mm and adds no text. That leaves
    // 180 mm, or 18 bands of 10 mm, and the returned pages hold nothing but band names.
    Report report;
    report.orientation = QPageLayout::Landscape;
    report.pageHeader = {20, {}};
    report.body = body;
    const QString pdf = QDir(dir.path()).filePath(QStringLiteral("pages.pdf"));
    writeReportPdf(report, pdf);
    QList<QStringList> result;
    // A form feed separates the pages in the extracted text; a piece with only white space is not
    // counted as a page.
    for (const QString& page : pdfText(pdf).split(u'\f', Qt::SkipEmptyParts))
      if (!page.trimmed().isEmpty())
        result << page.split(u'\n', Qt::SkipEmptyParts);
    return result;
  }
  QTemporaryDir dir;
};

TEST_F(NestedGroupPages, AContinuedInvoiceRepeatsItsRepresentativeAndItsOwnHeader) {
  std::vector<ReportBand> body{header(QStringLiteral("REP"), 0), header(QStringLiteral("NOTA"), 1)};
  // The two headers and L1 to L16 fill the 18 places of the first page, so L17 and L18 move to the
  // second. `second` is copied while `first` holds just the headers, which are what the continued
  // page must repeat.
  QStringList first{QStringLiteral("REP"), QStringLiteral("NOTA")}, second = first;
  for (int i = 1; i <= 18; ++i) {
    body.push_back(band(QStringLiteral("L%1").arg(i)));
    (i <= 16 ? first : second) << QStringLiteral("L%1").arg(i);
  }
  EXPECT_EQ(pages(body), (QList<QStringList>{first, second}));
}

TEST_F(NestedGroupPages, AFinishedInvoiceIsNotRepeatedAboveTheNextPage) {
  std::vector<ReportBand> body{header(QStringLiteral("REP"), 0), header(QStringLiteral("NOTA"), 1)};
  QStringList first{QStringLiteral("REP"), QStringLiteral("NOTA")};
  for (int i = 1; i <= 15; ++i) {
    body.push_back(band(QStringLiteral("L%1").arg(i)));
    first << QStringLiteral("L%1").arg(i);
  }
  // Two headers, fifteen lines and FIMNOTA make exactly 18 bands, so the page breaks between the
  // end of the invoice and the end of the representative. By then NOTA is closed and REP is still
  // open, so only REP is printed again above FIMREP.
  body.push_back(band(QStringLiteral("FIMNOTA"), 1));
  body.push_back(band(QStringLiteral("FIMREP"), 0));
  body.push_back(band(QStringLiteral("GERAL"), 0));
  first << QStringLiteral("FIMNOTA");
  EXPECT_EQ(pages(body), (QList<QStringList>{first, {QStringLiteral("REP"), QStringLiteral("FIMREP"), QStringLiteral("GERAL")}}));
}

TEST_F(NestedGroupPages, ABandAfterTheGroupsStartsItsPageWithoutTheirHeaders) {
  std::vector<ReportBand> body{header(QStringLiteral("REP"), 0), header(QStringLiteral("NOTA"), 1)};
  QStringList first{QStringLiteral("REP"), QStringLiteral("NOTA")};
  for (int i = 1; i <= 16; ++i) {
    body.push_back(band(QStringLiteral("L%1").arg(i)));
    first << QStringLiteral("L%1").arg(i);
  }
  // leavesLevel acts before the band is placed, while closesLevel acts after it: FIMREP still gets
  // its REP header on a new page, ASSINATURAS gets none. Sixteen lines fill the page, so the break
  // comes right before this band.
  ReportBand after = band(QStringLiteral("ASSINATURAS"));
  after.leavesLevel = 0;
  body.push_back(after);
  EXPECT_EQ(pages(body), (QList<QStringList>{first, {QStringLiteral("ASSINATURAS")}}));
}

TEST(CommissionReportCells, RealSizedFiguresPrintWholeAndLongNamesEndInAnEllipsis) {
  // Both names are cut to 50 characters here, but only the client's is too wide for its column;
  // the product prints whole, down to its final "25".
  const QString client = QStringLiteral("AGROPECUARIA E COMERCIO DE RACOES BOA VISTA DO SUL LTDA ME").left(50);
  const QString product = QStringLiteral("RACAO PARA AVES DE POSTURA FASE DOIS PELETIZADA 25 KG").left(50);
  CommissionLine line{QStringLiteral("11222333000181"), QStringLiteral("ALFA REPRESENTACOES"), QStringLiteral("22333444000155"),
                      client, QDate(2024, 3, 19), QDate(2024, 3, 5), 1, 999999999, QStringLiteral("71"), product,
                      1000000, 10000, 0.01, 2.5, 9999999999.99, 1234567.89};
  QTemporaryDir dir;
  const QString pdf = QDir(dir.path()).filePath(QStringLiteral("cells.pdf"));
  // The empty title takes no line, so the period follows directly on the heading. The time of
  // printing is passed in, which keeps the text independent of the clock.
  writeReportPdf(commissionReport({line}, QString(), QStringLiteral("Período: 02/03/2024 a 19/03/2024"),
                                  QDateTime(QDate(2024, 3, 21), QTime(9, 30))),
                 pdf);
  // Every line as printed; the client's name is cut by the ellipsis, no figure loses a digit.
  EXPECT_EQ(pdfText(pdf).split(u'\n', Qt::SkipEmptyParts),
            (QStringList{
                "1-1", QStringLiteral("Relatoriodecomissão21/03/202409:30:00"), QStringLiteral("Período:02/03/2024a19/03/2024"),
                "Representante11222333000181-ALFAREPRESENTACOES", "ClienteDataNFeSerieNotaDataPedidoD.emabertoD.PagasD.Total",
                QStringLiteral("22333444000155AGROPECUARIAECOMERCIODERACOESBOA…19/03/2024199999999905/03/2024"
                               "9.999.999.999,991.234.567,8910.001.234.567,88"),
                QStringLiteral("ProdutoQuantidadeValorUnit.DescontoTotalComissãoTotalComissão"),
                QStringLiteral("71RACAOPARAAVESDEPOSTURAFASEDOISPELETIZADA251.000.000,0010.000,000,019.999.999.999,99"
                               "2,5000%250.000.000,00"),
                "Totaldanota9999999999.999.999.999,99250.000.000,00",
                "Totaldorepresentante112223330001819.999.999.999,99250.000.000,00",
                "Totalgeral9.999.999.999,99250.000.000,00", "\f"}));
}

// One invoice of 45 lines: every page it continues on starts with the representative's
// header and the invoice's, and its sums close the last one.
TEST(CommissionReportPages, AContinuedInvoiceRepeatsTheRepresentativeAndTheInvoiceHeaders) {
  std::vector<CommissionLine> lines;
  // Each line is worth 1 × 100 at 2 %, so the closing sums are 45 × 100 = 4.500,00 and 45 × 2 =
  // 90,00. The product codes run from 100 to 144 and all start with "1", which the check on a
  // continued page's first item relies on.
  for (int i = 0; i < 45; ++i)
    lines.push_back({QStringLiteral("11222333000181"), QStringLiteral("ALFA REPRESENTACOES"), QStringLiteral("22333444000155"),
                     QStringLiteral("FAZENDA BOA VISTA"), QDate(2024, 3, 19), QDate(2024, 3, 5), 1, 511,
                     QString::number(100 + i), QStringLiteral("PRODUTO %1").arg(i), 1, 100, 0, 2, 0, 0});
  QTemporaryDir dir;
  const QString pdf = QDir(dir.path()).filePath(QStringLiteral("pages.pdf"));
  writeReportPdf(commissionReport(lines, QString(), QStringLiteral("Período"), QDateTime(QDate(2024, 3, 21), QTime(9, 30))), pdf);
  QList<QStringList> pages;
  for (const QString& page : pdfText(pdf).split(u'\f'))
    if (!page.trimmed().isEmpty())
      pages << page.split(u'\n', Qt::SkipEmptyParts);
  // With a single page the loop below would not run and the repeated headers would go unchecked.
  ASSERT_GE(pages.size(), 2);
  // The first page is left out because it prints the headers anyway and has the period line above
  // them. A continued page has two heading lines, then the four compared here, so its first item
  // is at index 6.
  for (qsizetype p = 1; p < pages.size(); ++p) {
    EXPECT_EQ(pages[p].mid(2, 4), (QStringList{"Representante11222333000181-ALFAREPRESENTACOES",
                                               "ClienteDataNFeSerieNotaDataPedidoD.emabertoD.PagasD.Total",
                                               "22333444000155FAZENDABOAVISTA19/03/2024151105/03/20240,000,000,00",
                                               QStringLiteral("ProdutoQuantidadeValorUnit.DescontoTotalComissãoTotalComissão")}))
        << p << "\n" << pages[p].join(u'\n').toStdString();
    EXPECT_TRUE(pages[p].value(6).startsWith(QStringLiteral("1"))) << p;  // a line, the next product code
  }
  // Labels, numbers and sums run together: "Totaldanota5114.500,0090,00" is invoice 511 with a
  // total of 4.500,00 and a commission of 90,00.
  EXPECT_EQ(pages.last().mid(pages.last().size() - 3),
            (QStringList{"Totaldanota5114.500,0090,00", "Totaldorepresentante112223330001814.500,0090,00", "Totalgeral4.500,0090,00"}));
}

// At 10 dots a millimetre the place is 300 × 300 dots. The logo is twice as wide as it is high, so
// it grows until its width is 300 and its height stops at 150.
TEST(ReportPictures, KeepTheirAspectRatioInsideTheirPlace) {
  QImage page(400, 400, QImage::Format_RGB32);
  page.fill(Qt::white);
  QImage logo(200, 100, QImage::Format_RGB32);
  logo.fill(Qt::black);
  {
    // The enclosing block ends the painter before the pixels are read.
    QPainter painter(&page);
    ReportCanvas canvas(painter, 10, 0);  // 10 dots a millimetre
    canvas.picture({0, 0, 30, 30}, logo);
  }
  // The black part of the page: 300 × 150 dots, not the 300 × 300 place.
  int right = -1, bottom = -1;
  // Looks for the last dark column and row; indices start at 0, hence the + 1 in the comparison.
  // As only the far edges are measured, the picture must also sit at the top of its place:
  // centred, it would end at row 224 and give 225.
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (qGray(page.pixel(x, y)) < 128) {
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
  EXPECT_EQ(std::pair(right + 1, bottom + 1), std::pair(300, 150));
}

// Opens the window on a small seeded database with the clock held at 21 March 2024, 09:30. That
// moment shows up in the printed heading and decides which month the window opens on.
class Relmais : public ModuleFixture {
protected:
  Relmais() : ModuleFixture(QDateTime(QDate(2024, 3, 21), QTime(9, 30))) {}

  void SetUp() override {
    ModuleFixture::SetUp();
    // The tests compare whole lists and grand totals, so rows left in these tables would change
    // their results.
    TestDatabase::instance().empty(
        {"pedido_venda_cabecalho", "pedido_venda_itens", "cliente", "fornecedor", "nfe", "nfeproduto", "receber", "mconfig"});
    for (const auto& [rep, rs] : {std::pair{kRep1, "ALFA REPRESENTACOES"}, {kRep2, "BETA REPRESENTACOES"}})
      insertRow(testDb(), QStringLiteral("fornecedor"), {{QStringLiteral("cnpjcpf"), rep}, {QStringLiteral("rs"), QString::fromLatin1(rs)}});
    // Order dates: inside, exactly at the first bound, exactly at the last one.
    struct Order {
      int id;
      QString rep;
      QDateTime data;
      const char* item;
    } orders[] = {{1, kRep1, at(5, 8), "RACAO AVES"}, {2, kRep2, at(1), "SAL MINERAL"}, {3, kRep1, at(20), "MILHO"}};
    for (const Order& o : orders) {
      insertOrder(testDb(), {.id = o.id, .cliente = kClient, .representacao = o.rep, .status = QVariant(),
                             .data = o.data});
      // The order asks for 10 while invoice 514 bills 8, so a report that took the ordered
      // quantity would show. The item code is 70 plus the order's number: order 1 gets 71, the
      // code that invoice 514 names in its line.
      insertOrderItem(testDb(), {.order = o.id, .tipocfop = QVariant(), .qtd = 10.0, .qtdautorizada = QVariant(),
                                 .valorautorizado = 90.0, .descontoitemautorizado = 20.0, .comissao = 2.5,
                                 .more = {{QStringLiteral("codigoitem"), 70 + o.id},
                                          {QStringLiteral("descricao"), QString::fromLatin1(o.item)}}});
    }
    struct Invoice {
      // Members after the date have defaults, so a short row is an authorised invoice without item
      // lines; only 514 has one. It is issued on 19 March at 23:59, the last minute before the
      // excluded date, while 511 and 513 stand at midnight on the bounds.
      int codigo, pedido, nota;
      QDateTime data;
      std::vector<InvoiceLine> lines = {};
      QVariant nprot = QStringLiteral("135240000001");
      QVariant protcanc = QVariant();
    } invoices[] = {
        {11, 1, 511, at(1)},         {12, 2, 512, at(10)}, {13, 3, 513, at(20)}, {14, 1, 514, at(19, 23), {{71, 8.0}}},
        {15, 1, 515, at(10), {}, {}, QStringLiteral("135240000009")},  // cancelled
        {16, 1, 516, at(10), {}, QString()},                           // not authorised
        {17, 2, 517, at(11)},
    };
    for (const Invoice& i : invoices)
      insertInvoice(testDb(), {.codigo = i.codigo, .pedido = i.pedido, .cliente = kClient, .nota = i.nota, .serie = 1,
                               .nprot = i.nprot, .protcanc = i.protcanc, .lines = i.lines,
                               .more = {{QStringLiteral("fantasiacliente"), QStringLiteral("BOA VISTA")},
                                        {QStringLiteral("data"), i.data}}});
    struct Receivable {
      // Status A counts as open by its valor, B as paid by its valorpago. Invoice 514 therefore
      // has 100 + 50 = 150 open and 70 paid, not 999. Invoice 512 has 40 open, and 517 has no
      // receivables at all.
      QString cliente;
      int nota;
      const char* status;
      double valor, valorpago;
    } receivables[] = {
        {kClient, 514, "A", 100, 0}, {kClient, 514, "A", 50, 0}, {kClient, 514, "B", 999, 70},
        {kClient, 514, "C", 999, 999},                     // cancelled: counts nowhere
        {QStringLiteral("99888777000166"), 514, "A", 999, 0},  // another client's invoice 514
        {kClient, 512, "A", 40, 0},
    };
    for (const Receivable& r : receivables)
      insertReceivable(testDb(), {.cliente = r.cliente, .status = QString::fromLatin1(r.status), .valor = r.valor,
                                  .valorpago = r.valorpago, .nota = r.nota, .serie = 1});
  }

  // Midnight of a March day, or the last minute of one of its hours.
  static QDateTime at(int day, int hour = 0) { return QDateTime(QDate(2024, 3, day), QTime(hour, hour ? 59 : 0)); }

  // The dates are set after opening, because the window starts with those of the current month.
  Trelmais& window(const QString& tipo = {}) {
    openModule(QStringLiteral("1324"), tipo);
    Trelmais& w = windows().get<Trelmais>();
    w.di->setDate(kFrom);
    w.df->setDate(kTo);
    return w;
  }

  // Presses "Imprimir" and answers the text of the PDF saved from the preview.
  QString printed(Trelmais& w) {
    const QString pdf = QDir(work.path()).filePath(QStringLiteral("comissao.pdf"));
    // Must come before the click, since the saved file is read as soon as the click returns.
    savePreviewAs(ui, pdf);
    w.BitBtn1->click();
    // An EXPECT, because the ASSERT macros need a function that returns void.
    EXPECT_TRUE(ui.texts(UiEvent::Kind::Error).isEmpty());
    return pdfText(pdf);
  }
};

// Lines are sorted by representative first, which puts 514 ahead of 512. By order date 511 comes
// in, although its own date is on the bound, since order 1 is from 5 March; orders 2 and 3 lie on
// the bounds and take their invoices out.
TEST_F(Relmais, ListsAuthorisedInvoicesStrictlyBetweenTheDatesByRepresentativeAndNumber) {
  struct Case {
    const char* what;
    bool byOrderDate;
    QString representative;
    std::vector<int> notas;
  } cases[] = {
      {"invoice date", false, {}, {514, 512, 517}},
      {"order date", true, {}, {511, 514}},
      {"one representative", false, kRep1, {514}},
  };
  for (const Case& c : cases) {
    // No value means every representative; the code is set only for the case that names one.
    CommissionFilter filter{kFrom, kTo, c.byOrderDate, std::nullopt};
    if (!c.representative.isEmpty())
      filter.representative = c.representative;
    std::vector<int> notas;
    for (const CommissionLine& line : commissionLines(testDb(), filter))
      notas.push_back(line.nota);
    EXPECT_EQ(notas, c.notas) << c.what;
  }
}

TEST_F(Relmais, ALineCarriesTheInvoicedQuantityAndTheInvoicesReceivables) {
  const std::vector<CommissionLine> lines = commissionLines(testDb(), {kFrom, kTo, false, kRep1});
  // Stops the test here, as lines[0] below needs an element.
  ASSERT_EQ(lines.size(), 1u);
  const CommissionLine& l = lines[0];
  EXPECT_EQ(QStringList({l.Codigorepresentante, l.Nomerepresentante, l.Codigocliente, l.nomecliente, l.codigoproduto, l.nomeproduto}),
            QStringList({kRep1, QStringLiteral("ALFA REPRESENTACOES"), kClient, QStringLiteral("BOA VISTA"), QStringLiteral("71"),
                         QStringLiteral("RACAO AVES")}));
  EXPECT_EQ(l.datanfe, QDate(2024, 3, 19));
  EXPECT_EQ(l.datapedido, QDate(2024, 3, 5));
  EXPECT_EQ(std::pair(l.Serie, l.nota), std::pair(1, 514));
  // The quantity is the 8 invoiced, price, discount and commission rate come from the order's
  // item, and 150 and 70 are the sums of the receivables.
  EXPECT_EQ((std::vector{l.qtd, l.valorunitario, l.desconto, l.comissao, l.duplicatas, l.duplicataspagas}),
            (std::vector{8.0, 90.0, 20.0, 2.5, 150.0, 70.0}));
}

TEST_F(Relmais, SemDuplicatasPrintsOnlyInvoicesWithoutOpenOrPaidReceivables) {
  Trelmais& w = window();
  // Index 2 is "Sem Duplicatas". Of the invoices between the dates only 517 qualifies: 512 has 40
  // open, 514 has both open and paid sums.
  w.tipo->setCurrentIndex(2);
  const QString text = printed(w);
  for (const QString& expected :
       {QStringLiteral("Relatorio de comissão"), QStringLiteral("1 - 1"), QStringLiteral("21/03/2024 09:30:00"),
        QStringLiteral("Data:01/03/2024 à 20/03/2024 Data NFe Sem Duplicatas Rep: - "),
        QStringLiteral("Representante 55666777000199 - BETA REPRESENTACOES"),
        QStringLiteral("Cliente Data NFe Serie Nota Data Pedido D. em aberto D. Pagas D. Total"),
        QStringLiteral("22333444000155 BOA VISTA 11/03/2024 1 517 01/03/2024 0,00 0,00 0,00"),
        QStringLiteral("Produto Quantidade Valor Unit. Desconto Total Comissão Total Comissão"),
        QStringLiteral("72 SAL MINERAL não faturado\n\nTotal da nota 517 0,00 0,00"),  // nothing invoiced of it
        QStringLiteral("Total do representante 55666777000199 0,00 0,00\n\nTotal geral 0,00 0,00")})
    EXPECT_TRUE(text.contains(withoutBlanks(expected))) << expected.toStdString() << "\n" << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("512")));
  EXPECT_FALSE(text.contains(QStringLiteral("514")));
}

TEST_F(Relmais, OnlyARepresentativeWithANameLimitsTheReport) {
  struct Case {
    const char* what;
    QString fornecedor;
    bool beta;
    const char* summary;  // the sums of every line
  } cases[] = {{"known", kRep1, false, "Totalgeral700,0017,50"}, {"unknown code", QStringLiteral("12345"), true, "Totalgeral700,0017,50"}};
  // "12345" matches no seeded supplier, so it has no name and sets no limit: BETA is listed too,
  // with invoice 512. Nothing was invoiced of that order's item, so it adds zero and the grand
  // total is the same in both cases.
  for (const Case& c : cases) {
    Trelmais& w = window();
    w.tipo->setCurrentIndex(1);
    w.fornecedor->setText(c.fornecedor);
    const QString text = printed(w);
    // Quantity 8,00, price 90,00, discount 20,00, total 8 × 90 − 20 = 700,00, rate 2,5000% and
    // commission 17,50.
    EXPECT_TRUE(text.contains(QStringLiteral("71RACAOAVES8,0090,0020,00700,002,5000%17,50"))) << c.what;
    // The sums of its invoice and of its representative.
    EXPECT_TRUE(text.contains(QStringLiteral("Totaldanota514700,0017,50\n\nTotaldorepresentante11222333000181700,0017,50")))
        << c.what << "\n" << text.toStdString();
    EXPECT_TRUE(text.trimmed().endsWith(QString::fromLatin1(c.summary))) << c.what;
    EXPECT_TRUE(text.contains(QStringLiteral("Representante11222333000181-ALFAREPRESENTACOES"))) << c.what;
    EXPECT_EQ(text.contains(QStringLiteral("Representante55666777000199-BETAREPRESENTACOES")), c.beta) << c.what;
  }
}

// Each bound moves one day inwards, across a month's end too: 29 February and 1 April give the
// whole of March. Two neighbouring dates have no day between them, which is put in words instead
// of a reversed period.
TEST(CommissionReportRules, PeriodNamesTheDaysBetweenTheExcludedDates) {
  EXPECT_EQ(commissionPeriodText(QDate(2024, 3, 2), QDate(2024, 3, 31)), QStringLiteral("Período: 03/03/2024 a 30/03/2024"));
  EXPECT_EQ(commissionPeriodText(QDate(2024, 2, 29), QDate(2024, 4, 1)), QStringLiteral("Período: 01/03/2024 a 31/03/2024"));
  EXPECT_EQ(commissionPeriodText(QDate(2024, 3, 2), QDate(2024, 3, 3)), QStringLiteral("Período: nenhum dia"));
}

TEST_F(Relmais, PrintsThePeriodItReallyCoversUnderItsTitle) {
  // The kind of receivables stays at its first choice, all paid, which no seeded invoice meets;
  // the heading has to be printed even so.
  Trelmais& w = window();
  const QStringList lines = QString(printed(w)).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_GE(lines.size(), 4);
  EXPECT_EQ(lines.mid(0, 4), (QStringList{QStringLiteral("1-1"), QStringLiteral("Relatoriodecomissão21/03/202409:30:00"),
                                          QStringLiteral("Data:01/03/2024à20/03/2024DataNFeComDuplicatasTodasPagasRep:-"),
                                          QStringLiteral("Período:02/03/2024a19/03/2024")}))
      << lines.join(u'\n').toStdString();
}

TEST_F(Relmais, OpensOnTheCurrentMonth) {
  // Opened without window(), which would overwrite the dates under test.
  openModule(QStringLiteral("1324"));
  Trelmais& w = windows().get<Trelmais>();
  // The days around March, which the report leaves out.
  EXPECT_EQ(w.di->date(), QDate(2024, 2, 29));
  EXPECT_EQ(w.df->date(), QDate(2024, 4, 1));
}

TEST_F(Relmais, ARestrictedSessionListsOnlyItsOwnInvoicesEvenWithoutAName) {
  // A typed code without a name does not limit the report, but a restriction must hold even then,
  // or the other representative's invoices would be printed.
  SqlQuery q = testDb().prepare(QStringLiteral("UPDATE fornecedor SET rs = '' WHERE cnpjcpf = :rep"));
  q.bind(QStringLiteral("rep"), kRep2).exec();
  Trelmais& w = window();
  w.restrictTo(kRep2);
  // With open receivables both 512 and 514 would qualify, so the absence of 514 below is due to
  // the restriction alone.
  w.tipo->setCurrentIndex(1);
  const QString text = printed(w);
  EXPECT_TRUE(text.contains(QStringLiteral("Representante55666777000199-"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("512"))) << text.toStdString();
  EXPECT_FALSE(text.contains(kRep1)) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("514"))) << text.toStdString();
}

TEST_F(Relmais, RestrictedToARepresentativeTheFilterCannotBeChanged) {
  Trelmais& w = window();
  w.restrictTo(kRep2);
  EXPECT_EQ(w.fornecedor->text(), kRep2);
  EXPECT_EQ(w.dfornecedor->text(), QStringLiteral("BETA REPRESENTACOES"));
  // Both ways of choosing another representative have to be closed: typing a code and the lookup
  // button.
  EXPECT_FALSE(w.fornecedor->isEnabled());
  EXPECT_FALSE(w.Button1->isEnabled());
}

TEST_F(Relmais, TheRepresentativeLookupGetsItsTitleAndTheLoginAndFillsTheFilter) {
  Trelmais& w = window();
  QString title, user;
  // The handler plays the user's part and must be registered before the click. The cast is
  // unchecked, so the name given here has to be that of the class it casts to.
  ui.onShow(QStringLiteral("TPesquisafornecedor"), [&](QDialog& d) {
    auto& lookup = static_cast<TPesquisafornecedor&>(d);
    title = lookup.titulo->text();
    user = lookup.login.usuario;
    // The handler hands over only a code and acceptance; the name checked at the end is the one
    // stored for that supplier.
    lookup.selecionado->setText(kRep1);
    return int(QDialog::Accepted);
  });
  w.Button1->click();
  EXPECT_EQ(title, QStringLiteral("Representante"));
  EXPECT_EQ(user, QStringLiteral("USUARIO"));
  EXPECT_EQ(w.dfornecedor->text(), QStringLiteral("ALFA REPRESENTACOES"));
}

}  // namespace
