/*
 * Prints stored invoices through printInvoice and checks what the user was asked, which files were
 * written and what the PDFs contain. A test inserts a row into `nfe`, queues the answers in the
 * order the questions will come, and prints; then it reads the scripted UI's events, the files in
 * the working and chosen folders, and the PDF's text and barcodes. The Danfe fixture makes a
 * temporary directory the current one, since files go there unless a folder is chosen. DanfeButton
 * reaches the same print from the order list.
 */
#include "orders/principal.h"
#include "reports/engine/report_preview.h"
#include "reports/invoice_print.h"
#include "shared/core/module_db.h"
#include "shared/core/numbers.h"
#include "shared/ui/data_grid.h"
#include "shared/ui/window_registry.h"
#include "tests/reports/danfe_fixtures.h"
#include "tests/reports/large_invoice.h"
#include "tests/reports/pdf_text.h"
#include "tests/support/files.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/fixtures.h"
#include "tests/support/module_fixture.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_database.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

namespace {

const QString kWorkFile = QStringLiteral("arqtrabalho.xml");

// The key as the DANFE prints it: eleven groups of four digits.
QRegularExpression keyInGroups(const QString& key) {
  // The groups may be set apart by more than one blank, hence " +". The pattern needs text with
  // its blanks, as from pdfTextWithBlanks; pdfText would run the groups together.
  QStringList groups;
  for (int i = 0; i < 44; i += 4)
    groups << key.mid(i, 4);
  return QRegularExpression(groups.join(QStringLiteral(" +")));
}

// A set, so that comparisons do not depend on the order in which the directory lists its files.
std::set<QString> filesIn(const QString& directory) {
  const QStringList names = QDir(directory).entryList(QDir::Files);
  return {names.begin(), names.end()};
}

// The text ends with a form feed after the last page, and skipping empty parts keeps that from
// counting as one more page.
QStringList pages(const QString& text) { return text.split(u'\f', Qt::SkipEmptyParts); }

// The invoice's row of `nfe`, authorised unless the test says otherwise.
void insertInvoice(int nota, int serie, const QString& key, const QVariant& xml, const Row& overrides = {}) {
  // The overrides win over the defaults, so a test can also take a value away, such as a null
  // `nprot` for an invoice that is not authorised.
  insertRow(testDb(), QStringLiteral("nfe"),
            merged({{QStringLiteral("nota"), nota},
                    {QStringLiteral("serie"), serie},
                    {QStringLiteral("chave"), key},
                    {QStringLiteral("nprot"), QStringLiteral("135240000123456")},
                    {QStringLiteral("xml"), xml}},
                   overrides));
}

// What one preview showed: its report's title and the text of its pages, as the preview
// would print them.
struct Shown {
  QString title;
  QString text;
  int pages = 0;
  // Kept per preview because the next event overwrites the file.
  QByteArray eventFile;  // `eventoimp` when the preview opened
};

class Danfe : public ::testing::Test {
protected:
  // The current directory belongs to the whole process, so it is remembered before the change for
  // TearDown to restore.
  void SetUp() override {
    ASSERT_TRUE(work.isValid());
    ASSERT_TRUE(folder.isValid());
    previousDirectory = QDir::currentPath();
    QDir::setCurrent(work.path());
    moduleTestDb();
    TestDatabase::instance().empty({"nfe"});
    // Stands in for the user looking at a preview: it prints the report to a PDF of its own, keeps
    // the text and closes the dialog with 0. Tests whose prints are not read from `shown` still
    // need it to end the dialog.
    ui.onShow(QStringLiteral("ReportPreview"), [this](QDialog& d) {
      const Report& report = static_cast<ReportPreview&>(d).report();
      // Goes to `printed` and not to `work` or `folder`, whose exact contents the tests compare.
      // The count so far makes the names differ: shown0.pdf, shown1.pdf.
      const QString pdf = QDir(printed.path()).filePath(QStringLiteral("shown%1.pdf").arg(shown.size()));
      writeReportPdf(report, pdf);
      const QString text = pdfText(pdf);
      shown.push_back({report.title, text, int(pages(text).size()), readFile(work.filePath(QStringLiteral("eventoimp")))});
      return 0;
    });
  }

  // Runs before the fixture's members are destroyed, so the process is no longer in the temporary
  // directory when that is removed.
  void TearDown() override { QDir::setCurrent(previousDirectory); }

  QString workFile(const QString& name) const { return work.filePath(name); }

  FixedClock clock{QDateTime(QDate(2024, 3, 18), QTime(9, 30))};
  ScriptedUi ui;
  QTemporaryDir work, folder, printed;
  QString previousDirectory;
  std::vector<Shown> shown;
};

TEST_F(Danfe, AnAuthorisedInvoiceInTheChosenFolderWithItsXmlBesideIt) {
  const QString xml = danfeFixture(QStringLiteral("nfe_autorizada.xml"));
  insertInvoice(1234, 1, kAuthorisedKey, xml);
  // The print picks up padraorel.jpg from the working directory as its logo; the image count at
  // the end relies on it.
  QImage logo(120, 60, QImage::Format_RGB32);
  logo.fill(Qt::darkGreen);
  ASSERT_TRUE(logo.save(workFile(QStringLiteral("padraorel.jpg"))));
  // Answers are queued in the order they will be asked for: first the save question, then the
  // folder.
  ui.answerQuestion(true);
  ui.answerFile(folder.path());

  printInvoice(1234, 1, nullptr);

  // Exactly three events also proves that no question about a correction event was asked, as the
  // row has none.
  ASSERT_EQ(ui.events().size(), 3u);
  EXPECT_EQ(ui.events()[0].text, QStringLiteral("Deseja Salvar XML e DAnfe ?"));
  EXPECT_EQ(ui.events()[1].kind, UiEvent::Kind::Folder);
  EXPECT_EQ(ui.events()[1].text, QStringLiteral("Selecione uma pasta"));
  // For the folder dialog the event's title holds the directory it starts in.
  EXPECT_EQ(ui.events()[1].title, QDir::rootPath());
  EXPECT_EQ(ui.events()[2].kind, UiEvent::Kind::ShowModal);  // the print, from the preview
  EXPECT_EQ(readFile(workFile(kWorkFile)), xml.toUtf8());
  const QString copy = QStringLiteral("NFe") + kAuthorisedKey + QStringLiteral(".xml");
  const QString pdf = kAuthorisedKey + QStringLiteral("-nfe.pdf");
  // The whole listing is compared, so the work file must not end up in the chosen folder.
  EXPECT_EQ(filesIn(folder.path()), (std::set<QString>{copy, pdf}));
  EXPECT_EQ(readFile(folder.filePath(copy)), xml.toUtf8());

  const QString path = folder.filePath(pdf);
  // Needs the text with blanks, because the grouping of the digits is what is being checked.
  EXPECT_TRUE(pdfTextWithBlanks(path).contains(keyInGroups(kAuthorisedKey)));
  const QString text = pdfText(path);
  ASSERT_EQ(pages(text).size(), 1);
  // The amounts depend on each other: 100,00 × 45,50 gives 4.550,00 and 12,00 % of that is 546,00;
  // likewise 12 % of the total 9.550,00 is 1.146,00.
  for (const QString& expected : {
           QStringLiteral("RECEBEMOS DE NUTRIVALE RACOES E SUPLEMENTOS LTDA"), QStringLiteral("DANFE"),
           QStringLiteral("1 - SAÍDA"), QStringLiteral("Nº 000.001.234"), QStringLiteral("SÉRIE 001"),
           QStringLiteral("FOLHA 1/1"), QStringLiteral("135240000123456 - 15/03/2024 10:21:05"),
           QStringLiteral("VENDA DE PRODUCAO DO ESTABELECIMENTO"), QStringLiteral("NUTRIVALE"),
           QStringLiteral("41.726.893/0001-34"), QStringLiteral("14078-550"), QStringLiteral("Fone: (16) 3625-0480"),
           QStringLiteral("AGROPECUARIA BOA VISTA LTDA"), QStringLiteral("73.851.462/0001-96"),
           QStringLiteral("14400-970"), QStringLiteral("(16) 99123-4567"), QStringLiteral("15/03/2024"),
           QStringLiteral("14:05:00"),
           QStringLiteral("Núm.: 001"), QStringLiteral("Venc.: 14/04/2024"), QStringLiteral("Valor: R$ 3.183,34"),
           QStringLiteral("Valor líquido: R$ 9.550,00"),
           QStringLiteral("9.550,00"), QStringLiteral("1.146,00"), QStringLiteral("1.432,50"),
           QStringLiteral("TRANSPORTES RODOMAR LTDA"), QStringLiteral("0-Por conta do Rem"), QStringLiteral("RDM4E21"),
           QStringLiteral("56.209.317/0001-97"), QStringLiteral("SACOS"), QStringLiteral("3.675,250"),
           QStringLiteral("3.600,000"),
           QStringLiteral("RAC-0101"), QStringLiteral("RACAO AVES CORTE INICIAL 25KG"), QStringLiteral("100,00"),
           QStringLiteral("45,50"), QStringLiteral("4.550,00"), QStringLiteral("546,00"), QStringLiteral("12,00"),
           QStringLiteral("SAL-0200"), QStringLiteral("SAL MINERAL BOVINOS CRIA 30KG"),
           QStringLiteral("LOTE L2403-07 VALIDADE 03/2025"), QStringLiteral("125,00"), QStringLiteral("2.500,00"),
           QStringLiteral("NUC-0310"), QStringLiteral("NUCLEO SUINOS CRESCIMENTO 20KG"),
           QStringLiteral("ICMS RECOLHIDO CONFORME REGIME NORMAL"),
           QStringLiteral("PEDIDO 57 - REPRESENTANTE MARTINS REPRESENTACOES"), QStringLiteral("RESERVADO AO FISCO")})
    EXPECT_TRUE(text.contains(withoutBlanks(expected))) << expected.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("CANCELADA")));
  EXPECT_EQ(pdfImageCount(path), 1);  // the logo
  // The barcode carries the bare 44 digits, without the "NFe" used in the copy's name.
  EXPECT_EQ(barcodesOnPage(path, 1), QStringList{kAuthorisedKey});
}

// The NFe and its protocol side by side, repaired, without carrier, instalments or
// additional data, from the test environment; answered No, so the PDF goes to the working
// directory.
TEST_F(Danfe, AnInvoiceWithoutItsWrapperOrOptionalGroupsWithoutSaving) {
  // Changing tpAmb from 1 to 2 is what the expected "SEM VALOR FISCAL" rests on.
  insertInvoice(1240, 1, kUnwrappedKey,
                danfeFixture(QStringLiteral("nfe_sem_nfeproc.xml")).replace(QStringLiteral("<tpAmb>1</tpAmb>"), QStringLiteral("<tpAmb>2</tpAmb>")));
  ui.answerQuestion(false);
  printInvoice(1240, 1, nullptr);

  EXPECT_TRUE(ui.texts(UiEvent::Kind::Folder).isEmpty());
  EXPECT_TRUE(ui.texts(UiEvent::Kind::Message).isEmpty());
  const QString pdf = kUnwrappedKey + QStringLiteral("-nfe.pdf");
  EXPECT_EQ(filesIn(work.path()), (std::set<QString>{kWorkFile, pdf}));
  // The wrapper is added around the two elements, so the protocol has to follow the closing NFe
  // tag directly.
  EXPECT_TRUE(readFile(workFile(kWorkFile)).contains("</infNFe></NFe><protNFe"));
  const QString text = pdfText(workFile(pdf));
  for (const QString& expected : {QStringLiteral("JOSE APARECIDO FERREIRA"), QStringLiteral("318.274.560-35"),
                                  QStringLiteral("135240000130077 - 20/03/2024 08:00:41"), QStringLiteral("0102"),
                                  QStringLiteral("9-Sem Transporte"), QStringLiteral("525,00"), QStringLiteral("131,25"),
                                  QStringLiteral("SEM VALOR FISCAL")})
    EXPECT_TRUE(text.contains(withoutBlanks(expected))) << expected.toStdString();
  // An invoice without instalments leaves the whole section out, heading included.
  EXPECT_FALSE(text.contains(QStringLiteral("FATURA/DUPLICATAS")));
  EXPECT_EQ(pdfImageCount(workFile(pdf)), 0);  // no padraorel.jpg, no logo
  EXPECT_EQ(barcodesOnPage(workFile(pdf), 1), QStringList{kUnwrappedKey});
}

TEST_F(Danfe, TheXmlCopyIsNamedByKeyAndStateAndOnlyKeptInAChosenFolder) {
  const QString authorised = danfeFixture(QStringLiteral("nfe_autorizada.xml"));
  const QString cancellation = danfeFixture(QStringLiteral("cancelamento.xml"));
  const QString pdf = kAuthorisedKey + QStringLiteral("-nfe.pdf");
  struct Case {
    const char* what;
    Row row;
    bool save;
    bool pickFolder;
    std::set<QString> inFolder, inWork;
  };
  // The XML copy needs three things: a chosen folder, an authorisation protocol and a valid access
  // key in the row. The PDF needs none of them: it goes to the folder if there is one and to the
  // working directory otherwise. Its name comes from the document's own key, as the row whose
  // `chave` is "1234" still gives the full key.
  const Case cases[] = {
      {"authorised, folder", {}, true, true, {QStringLiteral("NFe") + kAuthorisedKey + QStringLiteral(".xml"), pdf}, {kWorkFile}},
      {"cancelled, folder",
       {{QStringLiteral("protcanc"), QStringLiteral("135240000654321")}, {QStringLiteral("xmlCANC"), cancellation}},
       true,
       true,
       {QStringLiteral("NFe") + kAuthorisedKey + QStringLiteral("-canc.xml"), pdf},
       {kWorkFile}},
      {"not saved", {}, false, false, {}, {kWorkFile, pdf}},
      {"folder dialog cancelled", {}, true, false, {}, {kWorkFile, pdf}},
      {"not authorised, folder", {{QStringLiteral("nprot"), QString()}}, true, true, {pdf}, {kWorkFile}},
      {"a stored key that is no access key", {{QStringLiteral("chave"), QStringLiteral("1234")}}, true, true, {pdf}, {kWorkFile}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both the row and the files of the previous case must go, since each case compares complete
    // directory listings.
    TestDatabase::instance().empty({"nfe"});
    for (QTemporaryDir* dir : {&work, &folder})
      for (const QString& name : filesIn(dir->path()))
        QFile::remove(dir->filePath(name));
    insertInvoice(1234, 1, kAuthorisedKey, authorised, c.row);
    ui.answerQuestion(c.save);
    // The folder is asked for only after a Yes, so an answer is queued only then. An empty path
    // plays the cancelled dialog.
    if (c.save)
      ui.answerFile(c.pickFolder ? folder.path() : QString());

    printInvoice(1234, 1, nullptr);

    EXPECT_EQ(filesIn(folder.path()), c.inFolder);
    EXPECT_EQ(filesIn(work.path()), c.inWork);
    // Owner-only rights are expected for the work file, the copy and the PDF alike, in either
    // directory.
    for (QTemporaryDir* dir : {&work, &folder})
      for (const QString& name : filesIn(dir->path()))
        EXPECT_EQ(QFile::permissions(dir->filePath(name)),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser)
            << name.toStdString();
    const QByteArray workText = readFile(workFile(kWorkFile));
    for (const QString& name : c.inFolder)
      if (name.endsWith(QStringLiteral(".xml"))) {
        // The copy equals the work file and not the `xml` column, so the "-canc" copy includes the
        // cancellation that was merged in.
        EXPECT_EQ(readFile(folder.filePath(name)), workText);
      }
  }
}

TEST_F(Danfe, ACancelledInvoiceIsMarkedOnEveryPage) {
  QString cancellation = danfeFixture(QStringLiteral("cancelamento.xml"));
  // The fixture cancels another invoice; with its key replaced the event belongs to the large one.
  cancellation.replace(kAuthorisedKey, kLargeInvoiceKey);
  insertInvoice(5300, 2, kLargeInvoiceKey, largeInvoiceXml(80),
                {{QStringLiteral("protcanc"), QStringLiteral("135240000654321")}, {QStringLiteral("xmlCANC"), cancellation}});
  ui.answerQuestion(false);
  printInvoice(5300, 2, nullptr);

  // The cancellation is placed inside nfeProc, as its last element, which keeps the work file a
  // single XML document.
  EXPECT_TRUE(readFile(workFile(kWorkFile)).endsWith("</retEvento></nfeProc>"));
  const QString pdf = workFile(kLargeInvoiceKey + QStringLiteral("-nfe.pdf"));
  const QStringList all = pages(pdfText(pdf));
  // 80 items have to fill at least two pages, or the check of each page would prove nothing about
  // continuation pages.
  ASSERT_GE(all.size(), 2);
  for (const QString& page : all) {
    EXPECT_TRUE(page.contains(QStringLiteral("CANCELADA")));
    EXPECT_TRUE(
        page.contains(withoutBlanks(QStringLiteral("NF-e CANCELADA - PROTOCOLO DE CANCELAMENTO 135240000654321 - 15/03/2024 16:40:12"))));
  }
  EXPECT_EQ(barcodesOnPage(pdf, 1), QStringList{kLargeInvoiceKey});
}

TEST_F(Danfe, AThreeHundredItemInvoiceContinuesUnderItsRepeatedHeader) {
  constexpr int kItems = 300;
  insertInvoice(5300, 2, kLargeInvoiceKey, largeInvoiceXml(kItems));
  ui.answerQuestion(false);
  printInvoice(5300, 2, nullptr);

  const QString pdf = workFile(kLargeInvoiceKey + QStringLiteral("-nfe.pdf"));
  const QString text = pdfText(pdf);
  const QStringList all = pages(text);
  ASSERT_GE(all.size(), 5);
  // Taken from the text with blanks, page by page, while the other checks use the text without
  // them; both splits have to give the same pages.
  const QRegularExpression key = keyInGroups(kLargeInvoiceKey);
  const QStringList pagesWithBlanks = pages(pdfTextWithBlanks(pdf));
  for (qsizetype p = 0; p < all.size(); ++p) {
    SCOPED_TRACE(p + 1);
    // Pages count from 1 in print and from 0 here, and the blank after FOLHA is gone from this
    // text: the first of five pages reads "FOLHA1/5".
    EXPECT_TRUE(all[p].contains(QStringLiteral("FOLHA%1/%2").arg(p + 1).arg(all.size())));
    EXPECT_TRUE(all[p].contains(QStringLiteral("DADOSDOSPRODUTOS/SERVIÇOS")));
    EXPECT_TRUE(all[p].contains(QStringLiteral("CÓDIGO")));
    EXPECT_TRUE(pagesWithBlanks[p].contains(key));
    // The receipt strip and the additional data belong to the first page only; the heading, the
    // key and the column titles are repeated.
    EXPECT_EQ(all[p].contains(QStringLiteral("RECEBEMOSDE")), p == 0);
    EXPECT_EQ(all[p].contains(QStringLiteral("DADOSADICIONAIS")), p == 0);
  }
  for (int i = 1; i <= kItems; ++i) {
    const QString code = QStringLiteral("ITEM-%1").arg(i, 4, 10, QLatin1Char('0'));
    // Exactly one occurrence, so an item is neither lost nor printed twice at a page break.
    // Padding to four digits keeps the codes distinct: "ITEM-1" would also be found in "ITEM-10",
    // whereas "ITEM-0001" is not in "ITEM-0010".
    EXPECT_EQ(text.count(code), 1) << code.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("PRODUTODETESTE%1").arg(i, 4, 10, QLatin1Char('0')))) << i;
  }
  const LargeInvoiceTotals totals = largeInvoiceTotals(kItems);
  // The totals are summed in whole cents, so that 300 items add no rounding error, and are divided
  // by 100 only for formatting.
  EXPECT_TRUE(all[0].contains(formatMoney(double(totals.products) / 100)));
  EXPECT_TRUE(all[0].contains(formatMoney(double(totals.icms) / 100)));
  // Read from the last page, to show that continuation pages carry the barcode too.
  EXPECT_EQ(barcodesOnPage(pdf, int(all.size())), QStringList{kLargeInvoiceKey});
}

TEST_F(Danfe, ADocumentThatCannotBeReadIsReportedAndNothingIsWritten) {
  const QString good = danfeFixture(QStringLiteral("nfe_autorizada.xml"));
  struct Case {
    const char* what;
    QVariant xml;
    const char* message;
  };
  // A null and an empty column give the same message. The check digit is modulo 11 with weights 2
  // to 9 from the right: the first 43 digits sum to 710, which leaves 6, and 11 - 6 = 5. Position
  // 43, counted from 0, is that last digit, here changed to 0.
  const Case cases[] = {
      {"no XML", QVariant(), "A nota 1234 série 1 não tem o XML gravado. O DANFE não foi impresso."},
      {"empty XML", QString(), "A nota 1234 série 1 não tem o XML gravado. O DANFE não foi impresso."},
      {"cut short", good.left(good.indexOf(QStringLiteral("<total>"))),
       "O XML da nota 1234 série 1 não pôde ser lido: o documento termina antes de fechar seus elementos"},
      {"broken tag", QString(good).replace(QStringLiteral("</xNome>"), QStringLiteral("</xNomeX>")),
       "O XML da nota 1234 série 1 não pôde ser lido: o texto não é um XML bem formado"},
      {"a wrong check digit", QString(good).replace(kAuthorisedKey, QString(kAuthorisedKey).replace(43, 1, u'0')),
       "O XML da nota 1234 série 1 não pôde ser lido: a chave de acesso 35240341726893000134550010000012341482736190 tem o "
       "dígito verificador errado (o certo é 5). O DANFE não foi impresso."},
      {"not an invoice", danfeFixture(QStringLiteral("cce_1.xml")),
       "O XML da nota 1234 série 1 não pôde ser lido: o documento não é uma NF-e (falta o grupo infNFe). O DANFE não foi "
       "impresso."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestDatabase::instance().empty({"nfe"});
    insertInvoice(1234, 1, kAuthorisedKey, c.xml);
    ui.clear();
    printInvoice(1234, 1, nullptr);
    // One event only: the document is read before the save question, so the user is not asked
    // about an invoice that cannot be printed.
    ASSERT_EQ(ui.events().size(), 1u);
    EXPECT_EQ(ui.events()[0].kind, UiEvent::Kind::Message);
    // Compared by its start, because some messages go on with details that the table leaves out;
    // the common ending is checked separately.
    EXPECT_TRUE(ui.events()[0].text.startsWith(QString::fromUtf8(c.message))) << ui.events()[0].text.toStdString();
    EXPECT_TRUE(ui.events()[0].text.endsWith(QStringLiteral(". O DANFE não foi impresso.")));
    // Not even the work file may appear, so reading has to succeed before the first write.
    EXPECT_TRUE(filesIn(work.path()).empty());
  }
}

// The work file is written in the encoding the document declares, and read in it; a
// stored document past the reader's limit is refused without being brought over.
TEST_F(Danfe, TheWorkFileKeepsTheDeclaredEncodingAndAHugeDocumentIsRefused) {
  const QString good = danfeFixture(QStringLiteral("nfe_autorizada.xml"));
  QString latin = good;
  // Only the declaration and one word change. "Ê" is the single byte 0xCA in ISO-8859-1 and two
  // bytes in UTF-8, so the word shows which encoding was written.
  latin.replace(QStringLiteral("encoding=\"UTF-8\""), QStringLiteral("encoding=\"ISO-8859-1\""))
      .replace(QStringLiteral("ZONA RURAL"), QStringLiteral("CÊNTRO"));
  insertInvoice(1234, 1, kAuthorisedKey, latin);
  ui.answerQuestion(false);
  printInvoice(1234, 1, nullptr);
  const QByteArray written = readFile(workFile(kWorkFile));
  EXPECT_TRUE(written.contains("<xBairro>C\xCANTRO</xBairro>"));
  EXPECT_FALSE(written.contains(QStringLiteral("CÊNTRO").toUtf8()));
  // The print must decode the same byte again, which fails if the work file is read as UTF-8.
  EXPECT_TRUE(pdfText(workFile(kAuthorisedKey + QStringLiteral("-nfe.pdf"))).contains(QStringLiteral("CÊNTRO")));

  TestDatabase::instance().empty({"nfe"});
  for (const QString& name : filesIn(work.path()))
    QFile::remove(workFile(name));
  // Blanks after the root element are legal XML, so size is the only reason left to refuse it: 9
  // MiB is 9,437,184 bytes, over the limit of 8,388,608 even before the document itself.
  insertInvoice(1234, 1, kAuthorisedKey, good + QString(9 * 1024 * 1024, u' '));
  ui.clear();
  printInvoice(1234, 1, nullptr);
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message),
            QStringList{QStringLiteral("O XML da nota 1234 série 1 não pôde ser lido: o documento tem %1 bytes, acima do limite "
                                       "de 8388608 bytes. O DANFE não foi impresso.")
                            .arg(good.toUtf8().size() + 9 * 1024 * 1024)});
  EXPECT_TRUE(filesIn(work.path()).empty());
}

TEST_F(Danfe, EachEventIsPrintedOnItsOwnPageAfterItsQuestion) {
  const QString first = danfeFixture(QStringLiteral("cce_1.xml"));
  const QString second = danfeFixture(QStringLiteral("cce_2.xml"));
  // A key far longer than Code 128 holds: zint refuses its barcode.
  const QString unreadableBars = QString(first).replace(kAuthorisedKey, QString(300, u'7'));
  // An event takes part when its `cc` column is filled. Number 2 has nothing and 7 has only its
  // XML, so neither is asked about. Number 4 is declined, 5 fails at its barcode and 6 is an
  // unclosed element.
  insertInvoice(1234, 1, kAuthorisedKey, danfeFixture(QStringLiteral("nfe_autorizada.xml")),
                {{QStringLiteral("cc1"), QStringLiteral("135240000700001")}, {QStringLiteral("xmlc1"), first},
                 {QStringLiteral("cc3"), QStringLiteral("135240000700002")}, {QStringLiteral("xmlc3"), second},
                 {QStringLiteral("cc4"), QStringLiteral("X")}, {QStringLiteral("xmlc4"), first},
                 {QStringLiteral("cc5"), QStringLiteral("X")}, {QStringLiteral("xmlc5"), unreadableBars},
                 {QStringLiteral("cc6"), QStringLiteral("X")}, {QStringLiteral("xmlc6"), QStringLiteral("<procEventoNFe>")},
                 {QStringLiteral("xmlc7"), first}});  // no mark: no event
  // One answer for the save question, then one each for events 1, 3, 4, 5 and 6.
  for (bool answer : {false, true, true, false, true, true})
    ui.answerQuestion(answer);

  printInvoice(1234, 1, nullptr);

  std::vector<std::pair<UiEvent::Kind, QString>> seen;
  for (const UiEvent& e : ui.events())
    seen.emplace_back(e.kind, e.text);
  using K = UiEvent::Kind;
  const QString preview = QStringLiteral("ReportPreview");
  // Questions, previews and messages are compared in one sequence, which shows that a failed event
  // does not stop the ones after it and that a failed or declined event opens no preview. Column
  // 15 is the end of "<procEventoNFe>", which is 15 characters long.
  const std::vector<std::pair<UiEvent::Kind, QString>> expected = {
      {K::Question, QStringLiteral("Deseja Salvar XML e DAnfe ?")},
      {K::ShowModal, preview},
      {K::Question, QStringLiteral("Deseja imprimir Evento N° 1 ?")},
      {K::ShowModal, preview},
      {K::Question, QStringLiteral("Deseja imprimir Evento N° 3 ?")},
      {K::ShowModal, preview},
      {K::Question, QStringLiteral("Deseja imprimir Evento N° 4 ?")},
      {K::Question, QStringLiteral("Deseja imprimir Evento N° 5 ?")},
      {K::Message, QStringLiteral("O Evento N° 5 não foi impresso: Código de barras recusado: Error 340: Input too long (160 character maximum)")},
      {K::Question, QStringLiteral("Deseja imprimir Evento N° 6 ?")},
      {K::Message, QStringLiteral("O XML do Evento N° 6 não pôde ser lido: o documento termina antes de fechar seus "
                                  "elementos (linha 1, coluna 15). O evento não foi impresso.")}};
  EXPECT_EQ(seen, expected);
  // The invoice and events 1 and 3. It has to be an ASSERT, as the lines below index all three.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_TRUE(shown[0].title.startsWith(QStringLiteral("DANFE")));
  EXPECT_EQ(shown[1].eventFile, first.toUtf8());
  EXPECT_EQ(shown[2].eventFile, second.toUtf8());
  // The file holds event 6 although that could not be read: it is written before its content is
  // parsed.
  EXPECT_EQ(readFile(workFile(QStringLiteral("eventoimp"))), "<procEventoNFe>");

  struct Page {
    // A reference is enough because `shown` no longer grows once printInvoice has returned.
    const Shown& shown;
    std::vector<QString> texts;
  };
  // The printed number comes from the document and the number in the question from the column: the
  // XML stored in `xmlc3` is asked about as N° 3 and printed as N° 2.
  const Page eventPages[] = {
      {shown[1],
       {QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA"), QStringLiteral("Evento N° 1"),
        QStringLiteral("ONDE SE LE PESO BRUTO 3.675,250 KG LEIA-SE PESO BRUTO 3.680,250 KG"),
        QStringLiteral("135240000700001"), QStringLiteral("16/03/2024 09:12:31"), QStringLiteral("16/03/2024 09:12:00"),
        QStringLiteral("135 - Evento registrado e vinculado a NF-e"), QStringLiteral("CONDIÇÕES DE USO")}},
      {shown[2],
       {QStringLiteral("Evento N° 2"), QStringLiteral("O NUMERO DO PEDIDO DO CLIENTE NAS INFORMACOES COMPLEMENTARES E OC-7781"),
        QStringLiteral("135240000700002"), QStringLiteral("18/03/2024 15:02:44")}},
  };
  for (const Page& page : eventPages) {
    SCOPED_TRACE(page.shown.title.toStdString());
    EXPECT_EQ(page.shown.pages, 1);
    for (const QString& text :
         {QStringLiteral("NUTRIVALE RACOES E SUPLEMENTOS LTDA"), QStringLiteral("41.726.893/0001-34"),
          QStringLiteral("AGROPECUARIA BOA VISTA LTDA"), QStringLiteral("000.001.234")})
      EXPECT_TRUE(page.shown.text.contains(withoutBlanks(text))) << text.toStdString();
    for (const QString& text : page.texts)
      EXPECT_TRUE(page.shown.text.contains(withoutBlanks(text))) << text.toStdString();
  }
}

// The order list's button prints the invoice of its current row.
class DanfeButton : public ModuleFixture {
protected:
  DanfeButton() : ModuleFixture(QDateTime(QDate(2024, 3, 18), QTime(9, 30))) {}

  void SetUp() override {
    // The base fixture has to come first, as the rows below go into the database it prepares.
    ModuleFixture::SetUp();
    TestDatabase::instance().empty({"pedido_venda_cabecalho", "pedido_venda_itens", "cliente", "nfe", "receber", "mconfig"});
    insertRow(testDb(), QStringLiteral("cliente"),
              {{QStringLiteral("cnpjcpf"), QStringLiteral("73851462000196")},
               {QStringLiteral("rs"), QStringLiteral("AGROPECUARIA BOA VISTA LTDA")}});
    // Two orders that differ only in their id, so the invoice alone decides between the two
    // outcomes.
    for (int order : {57, 58})
      insertRow(testDb(), QStringLiteral("pedido_venda_cabecalho"),
                {{QStringLiteral("id"), order}, {QStringLiteral("cliente"), QStringLiteral("73851462000196")},
                 {QStringLiteral("status"), QStringLiteral("N")},
                 {QStringLiteral("data"), QDateTime(QDate(2024, 3, 15), QTime(8, 0))}});
  }

  // Finds the row by its id column, so the test does not depend on how the list is sorted. The row
  // has to be made current before the click, because the button acts on the grid's current row.
  void clickOnOrder(TPrincipal& list, int order) {
    for (int row = 0; row < list.grade->rowCount(); ++row)
      if (list.grade->index(row, list.grade->record().indexOf(QStringLiteral("id"))).data().toInt() == order)
        list.DBGrid1->setCurrentIndex(list.grade->index(row, 0));
    list.BitBtn24->click();
  }
};

TEST_F(DanfeButton, PrintsTheCurrentOrdersInvoiceOrSaysItIsNotFound) {
  // `pedido` and `cliente` tie the invoice to order 57; order 58 has no such row.
  insertInvoice(1234, 1, kAuthorisedKey, danfeFixture(QStringLiteral("nfe_autorizada.xml")),
                {{QStringLiteral("pedido"), 57}, {QStringLiteral("cliente"), QStringLiteral("73851462000196")}});
  TPrincipal& list = openModule(QStringLiteral("1324"));
  // Shows the orders of every status; the choice takes effect with the refresh on the next line.
  list.st->setCurrentText(QStringLiteral("0 - Todos"));
  list.atualizarClick();
  ASSERT_EQ(list.grade->rowCount(), 2);
  // Closes the preview without doing anything in it; the PDF checked below comes from the print
  // itself.
  ui.onShow(QStringLiteral("ReportPreview"), [](QDialog&) { return 0; });

  ui.answerQuestion(false);
  clickOnOrder(list, 57);
  EXPECT_TRUE(ui.texts(UiEvent::Kind::Message).isEmpty());
  EXPECT_EQ(ui.texts(UiEvent::Kind::ShowModal), QStringList{QStringLiteral("ReportPreview")});
  EXPECT_TRUE(QFileInfo::exists(QDir(work.path()).filePath(kAuthorisedKey + QStringLiteral("-nfe.pdf"))));

  // Without this the events of the first order would be counted with those of the second.
  ui.clear();
  clickOnOrder(list, 58);  // not invoiced
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{QStringLiteral("Nota não encontrada !!")});
  // The message is the only event, so the save question is not asked when there is no invoice.
  EXPECT_EQ(ui.events().size(), 1u);
}

}  // namespace
