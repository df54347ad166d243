/*
 * Prints one sales order through the order list's two print buttons and checks the PDF that the
 * preview saves, or the preview window itself. The fixture stores the client, the stock location
 * and order 57; each test adds items and other rows, clicks a button through print() and compares
 * the text, the word positions or the pictures found in the file. BitBtn8 gives the full order
 * print and BitBtn1 the commission print. Both write to the same pedido.pdf in the work folder, so
 * the file holds the latest print only.
 */
#include "orders/principal.h"
#include "reports/engine/report_preview.h"
#include "shared/ui/data_grid.h"
#include "tests/reports/pdf_text.h"
#include "tests/reports/saved_preview.h"
#include "tests/support/fixtures.h"
#include "tests/support/module_fixture.h"
#include "tests/support/test_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQueryModel>
#include <functional>
#include <set>

namespace {

const QString kClient = QStringLiteral("22333444000155");
const QString kRep = QStringLiteral("11222333000181");

class OrderPrint : public ModuleFixture {
protected:
  // Pins the print time, so the page can be expected to show "18/03/2024 09:30:00".
  OrderPrint() : ModuleFixture(QDateTime(QDate(2024, 3, 18), QTime(9, 30))) {}

  void SetUp() override {
    ModuleFixture::SetUp();
    // Emptied so that sums, page counts and the list's first row come only from what the current
    // test inserts.
    TestDatabase::instance().empty({"pedido_venda_cabecalho", "pedido_venda_itens", "cliente", "fornecedor",
                                    "camposadcionais", "camposadcionais_pedido_rep", "pedido_venda_formadepagamento",
                                    "fabricalocaldeestoque", "mconfig"});
    insertRow(testDb(), QStringLiteral("cliente"),
              {{QStringLiteral("cnpjcpf"), kClient}, {QStringLiteral("rs"), QStringLiteral("AGROPECUARIA BOA VISTA LTDA")},
               {QStringLiteral("fantasia"), QStringLiteral("BOA VISTA")}, {QStringLiteral("cidade"), QStringLiteral("FRANCA")}});
    // Id 3 is the value the order holds in localdeestoque; this link is what puts "Local estoque:
    // FABRICA" on the page. No fornecedor row is added here, so the representative stays unknown
    // unless a test inserts one.
    insertRow(testDb(), QStringLiteral("fabricalocaldeestoque"), {{QStringLiteral("Id"), 3}, {QStringLiteral("descricaopedido"), QStringLiteral("FABRICA")}});
    insertOrder(testDb(), {.id = 57, .cliente = kClient, .representacao = kRep,
                           .data = QDateTime(QDate(2024, 3, 15), QTime(8, 0)),
                           .more = {{QStringLiteral("localdeestoque"), 3},
                                    {QStringLiteral("tipopag"), QStringLiteral("PRAZO")},
                                    {QStringLiteral("obs"), QStringLiteral("ENTREGAR PELA MANHA")}}});
  }

  // Prints the listed order and answers the text of the PDF the preview saves.
  // Prints the listed order with one of the list's print buttons and answers the text of
  // the PDF the preview saves.
  QString print(QPushButton* TPrincipal::*button = &TPrincipal::BitBtn8) {
    TPrincipal& list = openModule(QStringLiteral("1324"));
    // A Qt SQL model loads long results in batches, so the loop runs until every row of the list
    // is there.
    while (list.grade->canFetchMore())
      list.grade->fetchMore();
    // The fixture stores a single order, so row 0 is order 57. The print buttons work on the
    // current row, which makes this selection necessary.
    list.DBGrid1->setCurrentIndex(list.grade->index(0, 0));
    const QString pdf = QDir(work.path()).filePath(QStringLiteral("pedido.pdf"));
    // Registered before the click, because the preview opens and is saved while click() is still
    // running.
    savePreviewAs(ui, pdf);
    (list.*button)->click();
    // A print that fails with a message is reported here, before its missing or older PDF leads to
    // confusing text differences.
    EXPECT_TRUE(ui.texts(UiEvent::Kind::Error).isEmpty());
    // This text comes without blanks but keeps its line breaks and form feeds. Tests that need the
    // blanks call print() for its effect and read the saved file again with pdfTextWithBlanks.
    return pdfText(pdf);
  }

  // The columns of the order's items: product 10 requested at a 10 % discount, with no
  // authorised quantity.
  static inline const Row kItem = {{QStringLiteral("codigoitem"), 10}, {QStringLiteral("descontoitemsolicitado"), 10.0},
                                   {QStringLiteral("qtdautorizada"), QVariant()}};
  // 100 of feed requested at 92,10 and authorised at 90,00, at 2,5 % commission.
  static inline const OrderItem kFeed{.order = 57, .qtd = 100.0, .valor = 92.1, .valorsolicitado = 92.1,
                                      .valorautorizado = 90.0, .comissao = 2.5,
                                      .more = merged(kItem, {{QStringLiteral("descricao"),
                                                              QStringLiteral("RACAO AVES CORTE")}})};
};

TEST_F(OrderPrint, HeaderItemsTotalsAdditionalDataAndPaymentForms) {
  insertRow(testDb(), QStringLiteral("fornecedor"), {{QStringLiteral("cnpjcpf"), kRep}, {QStringLiteral("rs"), QStringLiteral("MARTINS REPRESENTACOES")}});
  // The requested discount comes off as an amount: 100 × 92,10 is 9.210,00, less 10 is 9.200,00.
  // The authorised quantity is null, so the authorised net rests on the requested one: 100 × 90,00
  // = 9.000,00.
  insertOrderItem(testDb(), kFeed);
  // Adds 10 × 55,00 - 10 = 540,00 to the requested sum, making 9.740,00, and 550,00 to the
  // authorised sum, making 9.550,00. The discount touches the requested side alone.
  insertOrderItem(testDb(), {.order = 57, .qtd = 10.0, .valor = 55.0, .valorsolicitado = 55.0, .valorautorizado = 55.0,
                             .comissao = 3.0,
                             .more = merged(kItem, {{QStringLiteral("descricao"), QStringLiteral("SAL MINERAL")}})});
  // The label and its value live in two tables joined by codigoatributo; codigoobjeto ties the
  // value to order 57.
  insertRow(testDb(), QStringLiteral("camposadcionais"), {{QStringLiteral("codigo"), 1}, {QStringLiteral("atributo"), QStringLiteral("LOTE")}});
  insertRow(testDb(), QStringLiteral("camposadcionais_pedido_rep"),
            {{QStringLiteral("codigoatributo"), 1}, {QStringLiteral("codigoobjeto"), 57}, {QStringLiteral("valor"), QStringLiteral("L-2024-03")}});
  // The two forms net 5.000 - 10 = 4.990,00 and 4.760 - 10 = 4.750,00. Together they make
  // 9.740,00, the same figure as the requested total of the items.
  for (const auto& [kind, value] : {std::pair{1, 5000.0}, {2, 4760.0}})
    insertRow(testDb(), QStringLiteral("pedido_venda_formadepagamento"),
              {{QStringLiteral("codigocabecalho"), 57}, {QStringLiteral("dias"), 30 * kind}, {QStringLiteral("valor"), value},
               {QStringLiteral("desconto"), 10.0}, {QStringLiteral("tipodesc"), kind}, {QStringLiteral("xbase"), QStringLiteral("Data Faturamento")}});

  const QString text = print();
  for (const QString& expected :
       {QStringLiteral("Pedido"), QStringLiteral("Nº.: 57"), QStringLiteral("Data: 15/03/2024"), QStringLiteral("1 - 1"),
        QStringLiteral("18/03/2024 09:30:00"), QStringLiteral("Representante:11222333000181 - MARTINS REPRESENTACOES"),
        QStringLiteral("Nome: BOA VISTA - AGROPECUARIA BOA VISTA LTDA"), QStringLiteral("Local estoque: FABRICA"),
        QStringLiteral("Autorizado"), QStringLiteral("RACAO AVES CORTE"),
        QStringLiteral("9.200,00"),   // requested net: 100 × 92,10 − 10
        QStringLiteral("230,00"),     // its commission at 2,5 %
        QStringLiteral("2,5"), QStringLiteral("9.000,00"),  // authorised net
        QStringLiteral("9.740,00"),   // requested nets summed
        QStringLiteral("9.550,00"),   // authorised nets summed
        QStringLiteral("L-2024-03"), QStringLiteral("Tipo: PRAZO"), QStringLiteral("Desc.ate venc."),
        QStringLiteral("Desc.no total"), QStringLiteral("4.990,00"), QStringLiteral("9.740,00"),
        QStringLiteral("Obs: ENTREGAR PELA MANHA")})
    EXPECT_TRUE(text.contains(withoutBlanks(expected))) << expected.toStdString() << "\n" << text.toStdString();
  // Both payment forms carry a discount kind, 1 and 2, so the wording for no discount must not
  // appear. It is written without a blank because the text has none.
  EXPECT_FALSE(text.contains(QStringLiteral("Semdesconto")));
}

TEST_F(OrderPrint, ManyItemsContinueUnderTheirHeadingsAndAnUnknownRepresentativeLeavesItsPartsEmpty) {
  for (int i = 0; i < 60; ++i) {
    // Numbers are padded to two digits, from "PRODUTO 00" to "PRODUTO 59", so the search for the
    // last one cannot match a shorter number.
    const QString product = QStringLiteral("PRODUTO %1").arg(i, 2, 10, QLatin1Char('0'));
    insertOrderItem(testDb(), {.order = 57, .qtd = 1.0, .valor = 10.0, .valorsolicitado = 10.0, .valorautorizado = 10.0,
                               .comissao = 1.0, .more = merged(kItem, {{QStringLiteral("descricao"), product}})});
  }
  const QString text = print();
  // Each PDF page ends in a form feed. SkipEmptyParts drops the empty piece after the last one,
  // which would otherwise raise the page count by one.
  const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
  ASSERT_GE(pages.size(), 2);
  // The total comes from the pages actually found, so the "1 - N" text is checked without fixing
  // how many items fit on a page.
  EXPECT_TRUE(pages[0].contains(QStringLiteral("1-%1").arg(pages.size())));
  EXPECT_TRUE(pages[1].contains(QStringLiteral("2-%1").arg(pages.size())));
  EXPECT_TRUE(pages[1].contains(QStringLiteral("Descrição")));  // the item heading again
  EXPECT_TRUE(text.contains(QStringLiteral("PRODUTO59")));
  // No supplier row matches the order's representative, so both its number and its name stay out
  // and only the separating hyphen is left. The line break in the pattern proves that nothing
  // follows it.
  EXPECT_TRUE(text.contains(QStringLiteral("Representante:-\n")));
  // The order has neither additional data nor payment forms here, yet the headings of both parts
  // are still printed.
  EXPECT_TRUE(text.contains(QStringLiteral("Dadosadicionais")));
  EXPECT_TRUE(text.contains(QStringLiteral("FormadePagamento")));
}

TEST_F(OrderPrint, TheCommissionPrintWeighsTheAuthorisedNet) {
  insertOrderItem(testDb(), kFeed);
  // The commission base differs between the two prints: 2,5 % of the authorised 9.000,00 is 225,00
  // here, against 230,00 on the requested 9.200,00 in the full print.
  const QString text = print(&TPrincipal::BitBtn1);
  for (const QString& expected : {QStringLiteral("Nº.: 57"), QStringLiteral("22333444000155 - AGROPECUARIA BOA VISTA LTDA"),
                                  QStringLiteral("Status: D"), QStringLiteral("Tip. for. Pag:"), QStringLiteral("2,50 %"),
                                  QStringLiteral("225,00"),  // 2,5 % of the authorised 9.000,00
                                  QStringLiteral("9.000,00"), QStringLiteral("Obs: ENTREGAR PELA MANHA")})
    EXPECT_TRUE(text.contains(withoutBlanks(expected))) << expected.toStdString() << "\n" << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("230,00")));  // the requested net's commission belongs to the full print
}

}  // namespace

// What the user sees first: the preview window with the first page drawn, not an empty frame.
TEST_F(OrderPrint, ThePreviewShowsItsFirstPage) {
  insertOrderItem(testDb(), kFeed);
  TPrincipal& list = openModule(QStringLiteral("1324"));
  list.DBGrid1->setCurrentIndex(list.grade->index(0, 0));
  QImage shot;
  QSize shown;
  // The handler gets the dialog while click() below is running, so the locals it captures by
  // reference are still alive. It shows the window and takes its picture instead of saving a file,
  // which is why print() is not used here.
  ui.onShow(QStringLiteral("ReportPreview"), [&](QDialog& d) {
    d.show();
    // Showing, laying out and painting are queued as events; several passes let them finish before
    // the picture is taken.
    for (int i = 0; i < 5; ++i)
      QCoreApplication::processEvents();
    shown = d.size();
    shot = d.findChild<QWidget*>(QStringLiteral("preview"))->grab().toImage();
    return 0;
  });
  list.BitBtn8->click();
  // Also catches a preview that never opened, since the image would then still be null.
  ASSERT_FALSE(shot.isNull());
  EXPECT_GT(shown.width(), 600);
  EXPECT_GT(shown.height(), 400);
  // The page is the white area of the preview; the printed text is dark inside it.
  QRect page;
  // Joining one-pixel rectangles gives the smallest rectangle around all pure white pixels. The
  // first join works because uniting a null QRect with another gives that other one.
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (shot.pixel(x, y) == qRgb(255, 255, 255))
        page |= QRect(x, y, 1, 1);
  // Requires more than a tenth of the picture, so a few white pixels in a button or a border do
  // not count as a page.
  ASSERT_GT(page.width() * page.height(), shot.width() * shot.height() / 10) << "no page in the preview";
  int dark = 0;
  // Only the page's rectangle is searched, which keeps the window's own dark parts outside it from
  // being counted as printed text.
  for (int y = page.top(); y <= page.bottom(); ++y)
    for (int x = page.left(); x <= page.right(); ++x)
      if (qGray(shot.pixel(x, y)) < 100)
        ++dark;
  EXPECT_GT(dark, 200) << "the page holds no text";
}

namespace {

TEST_F(OrderPrint, RealSizedFiguresAndLongNamesPrintWhole) {
  SqlQuery q = testDb().prepare(QStringLiteral("UPDATE cliente SET rs = :rs WHERE cnpjcpf = :c"));
  q.bind(QStringLiteral("rs"), QStringLiteral("AGROPECUARIA E COMERCIO DE RACOES BOA VISTA DO SUL LTDA EPP")).bind(QStringLiteral("c"), kClient).exec();
  insertOrderItem(testDb(), {.order = 57, .qtd = 1000000.0, .valor = 10000.0, .valorsolicitado = 10000.0,
                             .valorautorizado = 10000.0, .comissao = 2.5,
                             .more = merged(kItem, {{QStringLiteral("descontoitemsolicitado"), 0.01},
                                                    {QStringLiteral("descricao"), QStringLiteral("RACAO AVES CORTE")}})});
  print();
  QStringList lines;
  // simplified() turns each run of blanks into one, so column spacing does not matter while a
  // figure split over two lines still does.
  for (const QString& line : pdfTextWithBlanks(QDir(work.path()).filePath(QStringLiteral("pedido.pdf"))).split(u'\n'))
    if (!line.trimmed().isEmpty())
      lines << line.simplified();
  // The lines of the client, the item headings, the item and the sums, each whole.
  const QStringList expected = {
      QStringLiteral("CNPJ/CPF: 22333444000155 Nome: BOA VISTA - AGROPECUARIA E COMERCIO DE RACOES BOA VISTA DO SUL LTDA EPP"
                     " Inscrição Estadual:"),
      QStringLiteral("Codigo Descrição Tipo Qtd. P.Base P. Solicitado D.Solicitado T. solicitado % com Total com. Valor Desconto Total"),
      QStringLiteral("10 RACAO AVES CORTE Venda 1.000.000,00 10.000,00 10.000,00 0,01 9.999.999.999,99 2,5 250.000.000,00"
                     " 10.000,00 0,00 10.000.000.000,00"),
      QStringLiteral("1.000.000,00 9.999.999.999,99 250.000.000,00 10.000.000.000,00")};
  for (const QString& line : expected)
    EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\n" << lines.join(u'\n').toStdString();
}

}  // namespace

namespace {

// Whether some of the words, in their order, spell the text without its blanks; ligatures
// read as their letters.
bool spelledInOrder(const QList<PdfWord>& words, const QString& text) {
  // Searches with backtracking: at each word it either uses the word, if the wanted text goes on
  // with it, or skips it as a neighbour's. With the words "A", "X", "AB" and the text "AB", using
  // "A" leads nowhere because no later word starts with "B"; the search returns, skips "A" and
  // succeeds with "AB". Blanks are dropped from the wanted text because words carry none.
  const QString wanted = withoutBlanks(text);
  // Remembers dead ends, so that each pair of word and position is explored once. Without it the
  // two choices at every word could multiply exponentially on a full page.
  std::set<std::pair<qsizetype, qsizetype>> failed;  // (word, position) already tried
  const std::function<bool(qsizetype, qsizetype)> from = [&](qsizetype word, qsizetype position) {
    // Tested before the end of the words, so a text completed by the very last word counts as
    // found.
    if (position == wanted.size())
      return true;
    if (word == words.size() || failed.contains({word, position}))
      return false;
    // Compatibility normalisation splits ligatures: a word drawn with the single character ﬁ
    // compares as "fi".
    const QString w = words[word].text.normalized(QString::NormalizationForm_KC);
    if ((wanted.mid(position).startsWith(w) && from(word + 1, position + w.size())) || from(word + 1, position))
      return true;
    failed.insert({word, position});
    return false;
  };
  return from(0, 0);
}

// Sixty characters each: the client's names and address, and e-mails without a blank to break at.
TEST_F(OrderPrint, TheClientBoxWrapsLongNamesAddressesAndEmailsWhole) {
  const QString fantasia = QStringLiteral("BOA VISTA AGROPECUARIA COMERCIO DE RACOES E INSUMOS DO NORTE");
  const QString rs = QStringLiteral("AGROPECUARIA E COMERCIO DE RACOES BOA VISTA DO SUL LTDA EPPX");
  const QString endereco = QStringLiteral("RODOVIA ANHANGUERA KM 412 SENTIDO CAPITAL ACESSO PELA MARGINAL");
  const QString boleto = QStringLiteral("financeiro.contasareceber.boavista@agropecuariaboavista.com.br");
  const QString xml = QStringLiteral("notasfiscais.recebimento.boavista@agropecuariaboavista.com.br");
  SqlQuery q = testDb().prepare(QStringLiteral("UPDATE cliente SET rs = :rs, fantasia = :f, endereco = :e WHERE cnpjcpf = :c"));
  q.bind(QStringLiteral("rs"), rs).bind(QStringLiteral("f"), fantasia).bind(QStringLiteral("e"), endereco).bind(QStringLiteral("c"), kClient).exec();
  // The e-mails belong to the order and not to the client, hence the second update, on order 57.
  SqlQuery o = testDb().prepare(QStringLiteral("UPDATE pedido_venda_cabecalho SET emailboleto = :b, emailxml = :x WHERE id = 57"));
  o.bind(QStringLiteral("b"), boleto).bind(QStringLiteral("x"), xml).exec();
  insertOrderItem(testDb(), kFeed);
  print();
  const QList<PdfWord> words = pdfWords(QDir(work.path()).filePath(QStringLiteral("pedido.pdf")));
  QString all;
  for (const PdfWord& w : words)
    all += w.text;
  // Every field whole, its words in reading order among those of its neighbours.
  for (const QString& field : {QStringLiteral("Nome: ") + fantasia + QStringLiteral(" - ") + rs, QStringLiteral("Endereço:") + endereco,
                               QStringLiteral("E-mail Boleto:") + boleto, QStringLiteral("E-mail Danfe/XML:") + xml})
    EXPECT_TRUE(spelledInOrder(words, field)) << field.toStdString() << "\n" << all.toStdString();
  // An ellipsis would mean that a field was shortened to fit instead of wrapped.
  EXPECT_FALSE(all.contains(u'…'));
  // No word runs over another, and the box's lines stay above the delivery box.
  for (qsizetype i = 0; i < words.size(); ++i)
    for (qsizetype j = i + 1; j < words.size(); ++j) {
      const PdfWord& a = words[i];
      const PdfWord& b = words[j];
      // Two boxes overlap when they cross both horizontally and vertically. The half unit lets
      // neighbours touch: with a.right at 100 and b.left at 99.6, 99.6 is not below 99.5 and the
      // pair passes.
      EXPECT_FALSE(a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5)
          << a.text.toStdString() << " over " << b.text.toStdString();
    }
}

}  // namespace

namespace {

TEST_F(OrderPrint, TheCommissionPrintKeepsRealSizedFiguresAndLongNamesWhole) {
  SqlQuery q = testDb().prepare(QStringLiteral("UPDATE cliente SET rs = :rs WHERE cnpjcpf = :c"));
  q.bind(QStringLiteral("rs"), QStringLiteral("AGROPECUARIA E COMERCIO DE RACOES BOA VISTA DO SUL LTDA EPP")).bind(QStringLiteral("c"), kClient).exec();
  // Only the authorised discount is set to 0,01; the requested one keeps the 10 of kItem. The two
  // columns therefore print different values, 10,00 under Desc.Soli and 0,01 under Desconto, and a
  // mix-up would show.
  insertOrderItem(testDb(), {.order = 57, .qtd = 1000000.0, .valor = 10000.0, .valorsolicitado = 10000.0,
                             .valorautorizado = 10000.0, .comissao = 12.5,
                             .more = merged(kItem, {{QStringLiteral("descontoitemautorizado"), 0.01},
                                                    {QStringLiteral("descricao"),
                                                     QStringLiteral("RACAO PARA AVES DE POSTURA FASE DOIS PELETIZADA SACO 25 KG")}})});
  // The returned text has no blanks, so it is ignored and the saved file is read again with them.
  print(&TPrincipal::BitBtn1);
  QStringList lines;
  for (const QString& line : pdfTextWithBlanks(QDir(work.path()).filePath(QStringLiteral("pedido.pdf"))).split(u'\n'))
    if (!line.trimmed().isEmpty())
      lines << line.simplified();
  const QStringList expected = {
      QStringLiteral("22333444000155 - AGROPECUARIA E COMERCIO DE RACOES BOA VISTA DO SUL LTDA EPP Status: D Tipo Frete:"),
      QStringLiteral("Codigo Descrição P.Base Preço Soli Desc.Soli Comissão Total comi. Qtd. Valor Desconto Total"),
      // The description ends in an ellipsis; 12,5 % of 9.999.999.999,99 rounds up.
      QStringLiteral("10 RACAO PARA AVES DE POSTURA FASE DOIS PELETIZADA … 10.000,00 10.000,00 10,00 12,50 %"
                     " 1.250.000.000,00 1.000.000,00 10.000,00 0,01 9.999.999.999,99"),
      QStringLiteral("1.250.000.000,00 1.000.000,00 9.999.999.999,99")};
  for (const QString& line : expected)
    EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\n" << lines.join(u'\n').toStdString();
}

}  // namespace

namespace {

TEST_F(OrderPrint, BothPrintsCarryTheLogoOfTheWorkingFolder) {
  insertOrderItem(testDb(), kFeed);
  const QString pdf = QDir(work.path()).filePath(QStringLiteral("pedido.pdf"));
  // Walks over pointers to members, so the same steps run for both buttons of the list.
  for (QPushButton* TPrincipal::*button : {&TPrincipal::BitBtn8, &TPrincipal::BitBtn1}) {
    // The second round would otherwise begin with the logo saved in the first, and the check for
    // no pictures would fail.
    QFile::remove(QStringLiteral("padraorel.jpg"));
    print(button);
    EXPECT_EQ(pdfImageCount(pdf), 0);  // no logo, no picture
    QImage logo(300, 100, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    // ASSERT, because a logo that could not be written would make the next count fail for a reason
    // unrelated to the print.
    ASSERT_TRUE(logo.save(QStringLiteral("padraorel.jpg")));
    print(button);
    // One order fits on one page here, so the logo is expected once.
    EXPECT_EQ(pdfImageCount(pdf), 1);
  }
}

}  // namespace

namespace {

TEST_F(OrderPrint, RealSizedPaymentFormsAndAdditionalDataPrintWhole) {
  insertOrderItem(testDb(), kFeed);
  insertRow(testDb(), QStringLiteral("camposadcionais"), {{QStringLiteral("codigo"), 1}, {QStringLiteral("atributo"), QStringLiteral("CONTRATO DE FORNECIMENTO")}});
  insertRow(testDb(), QStringLiteral("camposadcionais_pedido_rep"),
            {{QStringLiteral("codigoatributo"), 1}, {QStringLiteral("codigoobjeto"), 57}, {QStringLiteral("valor"), QStringLiteral("CT-2024-000123")}});
  for (int kind : {1, 2})
    insertRow(testDb(), QStringLiteral("pedido_venda_formadepagamento"),
              {{QStringLiteral("codigocabecalho"), 57}, {QStringLiteral("dias"), 360 * kind}, {QStringLiteral("valor"), 9999999999.99},
               {QStringLiteral("desconto"), 1234567.89}, {QStringLiteral("tipodesc"), kind},
               {QStringLiteral("data"), QDateTime(QDate(2025, 3, 10), QTime())}, {QStringLiteral("xbase"), QStringLiteral("Data Faturamento")}});
  print();
  QStringList lines;
  for (const QString& line : pdfTextWithBlanks(QDir(work.path()).filePath(QStringLiteral("pedido.pdf"))).split(u'\n'))
    if (!line.trimmed().isEmpty())
      lines << line.simplified();
  // Each instalment nets 9.999.999.999,99 less 1.234.567,89; their sum has eleven digits before the comma.
  const QStringList expected = {QStringLiteral("Dados adicionais Forma de Pagamento"),
                                QStringLiteral("1 CONTRATO DE FORNECIMENTO CT-2024-000123 Tipo: PRAZO"),
                                QStringLiteral("Data Base Dias Data Tipo Desc. Desconto Valor"),
                                QStringLiteral("Data Faturamento 360 10/03/2025 Desc.ate venc. 1.234.567,89 9.998.765.432,10"),
                                QStringLiteral("Data Faturamento 720 10/03/2025 Desc.no total 1.234.567,89 9.998.765.432,10"),
                                QStringLiteral("19.997.530.864,20"), QStringLiteral("Obs: ENTREGAR PELA MANHA")};
  // Finds where the closing part of the print begins; what stands above it is covered by other
  // tests.
  const qsizetype first = lines.indexOf(expected.first());
  ASSERT_GE(first, 0) << lines.join(u'\n').toStdString();
  // Compares everything from that line to the end of the print, so a missing, added or reordered
  // line fails, unlike the contains checks of the tests above.
  EXPECT_EQ(lines.mid(first), expected) << lines.join(u'\n').toStdString();
}

}  // namespace

namespace {

// Whatever the number of items, a page that repeats the item headings goes on with items
// or their sums, never with only what follows them.
TEST_F(OrderPrint, BothPrintsContinueTheirItemsUnderTheirHeadingsAndNeverRepeatThemAfterTheLast) {
  // The headings are written without blanks, as print() returns them, and have to equal an entire
  // line of the page.
  const struct {
    QPushButton* TPrincipal::*button;
    QString headings;
  } prints[] = {{&TPrincipal::BitBtn8, QStringLiteral("CodigoDescriçãoTipoQtd.P.BaseP.SolicitadoD.SolicitadoT.solicitado%comTotalcom.ValorDescontoTotal")},
                {&TPrincipal::BitBtn1, QStringLiteral("CodigoDescriçãoP.BasePreçoSoliDesc.SoliComissãoTotalcomi.Qtd.ValorDescontoTotal")}};
  // Sums are recognised as a line made only of digits, dots and commas. The plus sign requires at
  // least one character, so an empty line does not pass.
  static const QRegularExpression sums(QStringLiteral("^[0-9.,]+$"));
  // Lives outside the loop because the items stay in the table: each count adds only what is
  // missing, so 27 inserts one item after 26, and 60 inserts twenty-four after 36.
  int items = 0;
  // The steps of one move the end of the items across a page break, where headings could be left
  // alone; 60 gives a print that surely needs a second page.
  for (int count : {26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 60}) {
    for (; items < count; ++items)
      insertOrderItem(testDb(), {.order = 57, .qtd = 1.0, .valor = 10.0, .valorsolicitado = 10.0, .valorautorizado = 10.0,
                                 .comissao = 1.0,
                                 .more = merged(kItem, {{QStringLiteral("descricao"), QStringLiteral("PRODUTO %1").arg(items, 2, 10, QLatin1Char('0'))}})});
    for (const auto& [button, headings] : prints) {
      QList<QStringList> pages;
      for (const QString& page : print(button).split(u'\f'))
        if (!page.trimmed().isEmpty())
          pages << page.split(u'\n', Qt::SkipEmptyParts);
      // A page that repeats the headings goes on with an item or with the sums under them.
      for (qsizetype p = 1; p < pages.size(); ++p) {
        const qsizetype heading = pages[p].indexOf(headings);
        // A later page without headings holds only what follows the items, which is allowed.
        if (heading < 0)
          continue;
        // value() answers an empty string when the headings are the page's last line. That matches
        // neither an item nor the sums, so headings stranded at the foot fail the check.
        const QString next = pages[p].value(heading + 1);
        // Without blanks an item line begins with the product code 10 directly followed by its
        // description.
        EXPECT_TRUE(next.startsWith(QStringLiteral("10PRODUTO")) || sums.match(next).hasMatch())
            << count << " items, page " << p + 1 << "\n" << pages[p].join(u'\n').toStdString();
      }
      if (count == 60) {
        // Proves that the loop above had a later page to look at, at least for the longest order.
        EXPECT_GE(pages.size(), 2);
      }
    }
  }
}

}  // namespace
