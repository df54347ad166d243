/*
 * Checks how quality certificates are requested and printed for an order item, first through the
 * rule and text functions alone and then through the window with a real test database. The fixture
 * seeds a client, two orders and the rows the printout draws on; a test adds certificates, opens
 * the window with `window` and presses its buttons. Results are read back from the scripted
 * dialogs, from the tables, or from the PDF that `printed` saves. A certificate inserted after the
 * window is shown appears in its list once Atualizar is clicked.
 */
#include "reports/certificate_rules.h"
#include "reports/certificate_sql.h"
#include "reports/laudos.h"
#include "shared/ui/module_routes.h"
#include "shared/ui/window_registry.h"
#include "tests/reports/pdf_text.h"
#include "tests/reports/saved_preview.h"
#include "tests/support/fixtures.h"
#include "tests/support/module_fixture.h"
#include "tests/support/test_database.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

const QString kClient = QStringLiteral("22333444000155");
// Holds the codes 1324 and 1553 run together. The cases below pass with 1553 alone and are refused
// with 1324 alone, so this value also shows that the needed code is found behind another one.
const QString kPermitted = QStringLiteral("13241553");
const QString kShipped = QStringLiteral("E - Embarque Autorizado");
// Compared whole with the text the rule returns and the window shows, so a change of one character
// there has to be made here too.
const QString kRefusedStatus = QStringLiteral("Só e permitido solicitar laudo apartir da autorização de embarque !");

// The last row fails both conditions and expects the status message, which fixes the order of the
// checks: status first, permission second.
TEST(CertificateRules, ARequestNeedsAShippedStatusFilterAndThePermission) {
  struct Case {
    const char* what;
    const char* filter;
    const char* permi;
    // `std::nullopt` stands for a request that may go ahead; otherwise this is the message for the
    // user.
    std::optional<QString> refusal;
  } cases[] = {
      {"shipment authorised", "E - Embarque Autorizado", "1553", std::nullopt},
      {"end of shipment", "T - Termino do embarque", "1553", std::nullopt},
      {"issuing", "L - Em processo de Emissão NF-e", "1553", std::nullopt},
      {"invoiced", "N - Nota  emitida", "1553", std::nullopt},
      {"every status", "0 - Todos", "1553", kRefusedStatus},
      {"approved", "A - Aprovado", "1553", kRefusedStatus},
      {"no filter", "", "1553", kRefusedStatus},
      {"no permission", "E - Embarque Autorizado", "1324", QStringLiteral("Você não tem Permissão !")},
      {"status is checked first", "D - Digitado", "1324", kRefusedStatus},
  };
  // The filter labels hold accented letters, so they are read as UTF-8; the permission codes are
  // plain digits. `c.what` names the failing row.
  for (const Case& c : cases)
    EXPECT_EQ(checkCertificateRequest(QString::fromUtf8(c.filter), QString::fromLatin1(c.permi)), c.refusal) << c.what;
}

// Validity counts months of 30 days, not calendar months: 75 is 2 * 30 + 15, and 360 gives 12
// months and 0 days.
TEST(CertificateRules, PrintedTexts) {
  EXPECT_EQ(validityText(75), QStringLiteral("2 meses  e  15 dias"));
  EXPECT_EQ(validityText(0), QStringLiteral("0 meses  e  0 dias"));
  EXPECT_EQ(validityText(360), QStringLiteral("12 meses  e  0 dias"));
  EXPECT_EQ(manufacturingDatesText({}), QString());
  // Each date brings its own leading " / ", so the text can be put straight after the production
  // date, and an empty list adds nothing. The dates keep the order they came in, here the later
  // one first.
  EXPECT_EQ(manufacturingDatesText({QDate(2024, 3, 2), QDate(2024, 2, 28)}), QStringLiteral(" / 02/03/2024 / 28/02/2024"));
  // The year is cut to two digits: 2024 becomes 24.
  EXPECT_EQ(certificateNumberText(42, QDate(2024, 3, 2)), QStringLiteral("42/ 24"));
  // The login is followed by year, month, day, hour, minute and second, zero-padded: 09:05:07
  // becomes 090507. Without the padding the code would vary in length.
  EXPECT_EQ(certificateRequestCode(QStringLiteral("ANA"), QDateTime(QDate(2024, 3, 21), QTime(9, 5, 7))),
            QStringLiteral("ANA20240321090507"));
}

// Returns a small picture that really decodes, the counterpart of the "not a picture" bytes seeded
// for the other user. The buffer writes into `bytes`, which is declared first and so outlives it.
QByteArray pngSignature() {
  QImage image(40, 10, QImage::Format_RGB32);
  // A new QImage has uninitialised pixels; the fill gives it a definite content.
  image.fill(Qt::black);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

class Laudos : public ModuleFixture {
protected:
  // This moment comes back in the expected values: as 20240321093000 in the request code and as
  // 21/03/2024 09:30:00 on the printed page.
  Laudos() : ModuleFixture(QDateTime(QDate(2024, 3, 21), QTime(9, 30))) {}

  void SetUp() override {
    ModuleFixture::SetUp();
    // Tests count whole tables and read the first row of a query without a filter, so rows left by
    // an earlier test would change their results.
    TestDatabase::instance().empty({"pedido_venda_cabecalho", "pedido_venda_itens", "cliente", "nfe", "nfeproduto", "mconfig",
                                    "laboratoriolaudo", "laboratorio_ligadatafabricacao", "laboratorioobjetolaudo",
                                    "laboratorioanalises", "laboratorio_tipodoc", "empresa", "usuario",
                                    "fabricamanutprodutoproduzidoeinsumos", "log_pedido_venda"});
    insertRow(testDb(), QStringLiteral("cliente"), {{QStringLiteral("cnpjcpf"), kClient}, {QStringLiteral("rs"), QStringLiteral("FAZENDA BOA VISTA")}});
    insertRow(testDb(), QStringLiteral("fabricamanutprodutoproduzidoeinsumos"),
              {{QStringLiteral("id"), 70}, {QStringLiteral("descricao"), QStringLiteral("RACAO AVES")}});
    // Both orders start with status E, but `window` overwrites that before it opens the module.
    for (int order : {1, 2})
      insertOrder(testDb(), {.id = order, .cliente = kClient, .status = QStringLiteral("E")});
    // Item 5 has an authorised invoice, item 6 none.
    for (const auto& [item, order] : {std::pair{5, 1}, {6, 2}})
      insertOrderItem(testDb(), {.order = order, .tipocfop = QVariant(), .qtdautorizada = 12.0,
                                 .valorautorizado = QVariant(), .descontoitemautorizado = QVariant(),
                                 .comissao = QVariant(),
                                 .more = {{QStringLiteral("id"), item}, {QStringLiteral("codigoitem"), 70},
                                          {QStringLiteral("descricao"), QStringLiteral("RACAO AVES")}}});
    // The three invoices belong to order 1, so the printout has to choose. It takes 512, which has
    // an nprot and no protcanc, and prints it with its series as "512 - 3". Its line for product
    // 70 gives the quantity 8,50 instead of the 12 authorised on the item.
    const struct {
      int codigo, nota;
      QVariant nprot, protcanc;
      // The default lets the first two invoices leave their lines out.
      std::vector<InvoiceLine> lines = {};
    } invoices[] = {{11, 510, QString(), QVariant()},                                   // not authorised
                    {12, 511, QStringLiteral("1352"), QStringLiteral("1359")},          // cancelled
                    {13, 512, QStringLiteral("1353"), QVariant(), {{70, 8.5}}}};
    for (const auto& i : invoices)
      insertInvoice(testDb(), {.codigo = i.codigo, .pedido = 1, .nota = i.nota, .serie = 3, .nprot = i.nprot,
                               .protcanc = i.protcanc, .lines = i.lines});
    // Id 4 is the `numerodocumento` that `insertCertificate` writes, which is how the certificate
    // reaches this document's number, code, date and revision for its heading.
    insertRow(testDb(), QStringLiteral("laboratorio_tipodoc"),
              {{QStringLiteral("id"), 4}, {QStringLiteral("numerodoc"), QStringLiteral("FQ-07")}, {QStringLiteral("codigodoc"), QStringLiteral("RQ 12")},
               {QStringLiteral("datadoc"), QDateTime(QDate(2023, 1, 10), QTime())}, {QStringLiteral("revisao"), QStringLiteral("03")}});
    // Supplies the company lines at the foot of the certificate and the name after "GARANTIA DE
    // QUALIDADE".
    insertRow(testDb(), QStringLiteral("empresa"),
              {{QStringLiteral("Rs"), QStringLiteral("NUTRIMAX LTDA")}, {QStringLiteral("fantasia"), QStringLiteral("NUTRIMAX")},
               {QStringLiteral("cnpjcpf"), QStringLiteral("99888777000166")}, {QStringLiteral("endereco"), QStringLiteral("RUA A 1")},
               {QStringLiteral("bairro"), QStringLiteral("CENTRO")}, {QStringLiteral("cidade"), QStringLiteral("LAVRAS")},
               {QStringLiteral("estado"), QStringLiteral("MG")}, {QStringLiteral("tel"), QStringLiteral("3538211000")},
               {QStringLiteral("email"), QStringLiteral("q@nutrimax.com")}, {QStringLiteral("site"), QStringLiteral("nutrimax.com")}});
    // QUALI is the `codresp` of the seeded certificates, and USUARIO below is their `usuario`. For
    // QUALI the page shows the certificate's own `desresp`; this row's `nome` is not among the
    // printed lines that the long-text test lists in full.
    insertRow(testDb(), QStringLiteral("usuario"),
              {{QStringLiteral("login"), QStringLiteral("QUALI")}, {QStringLiteral("nome"), QStringLiteral("MARIA QUALIDADE")},
               {QStringLiteral("arqassinatura"), pngSignature()}});
    // An unreadable signature draws nothing.
    insertRow(testDb(), QStringLiteral("usuario"),
              {{QStringLiteral("login"), QStringLiteral("USUARIO")}, {QStringLiteral("nome"), QStringLiteral("JOAO TECNICO")},
               {QStringLiteral("arqassinatura"), QByteArray("not a picture")}});
  }

  // Writes a certificate and returns its new id. The client, product 70, document 4 and both
  // logins match rows seeded in `SetUp`, so the printout finds its related data. Entries in `more`
  // are merged with these defaults; the listing test replaces the status with a null that way.
  qint64 insertCertificate(int item, const char* status, const Row& more = {}) {
    return insertRow(testDb(), QStringLiteral("laboratoriolaudo"),
                     merged({{QStringLiteral("itempedido"), item}, {QStringLiteral("status"), QString::fromLatin1(status)},
                             {QStringLiteral("cliente"), kClient}, {QStringLiteral("produto"), 70}, {QStringLiteral("usuario"), QStringLiteral("USUARIO")},
                             {QStringLiteral("codresp"), QStringLiteral("QUALI")}, {QStringLiteral("desresp"), QStringLiteral("ENG. QUIMICA CRQ 123")},
                             {QStringLiteral("numerodocumento"), 4}, {QStringLiteral("validade"), 75},
                             {QStringLiteral("dataemissao"), QDateTime(QDate(2024, 3, 15), QTime(14, 0))},
                             {QStringLiteral("dataproducao"), QDateTime(QDate(2024, 3, 1), QTime())},
                             {QStringLiteral("lote"), QStringLiteral("L-778")}, {QStringLiteral("lacres"), QStringLiteral("A1 A2")},
                             {QStringLiteral("embalagem"), QStringLiteral("SACO 25 KG")}, {QStringLiteral("adtivacao"), QStringLiteral("SIM")}},
                            more))
        .toLongLong();
  }

  // The window as the product list opens it, the item's order standing at this status.
  TLaudos& window(int item, const QString& orderStatus = QStringLiteral("E"), const QString& permi = kPermitted) {
    // There is no WHERE, so both orders get this status. It is stored before the window opens,
    // because the request is judged by the status of the item's order.
    SqlQuery q = testDb().prepare(QStringLiteral("UPDATE pedido_venda_cabecalho SET status = :st"));
    q.bind(QStringLiteral("st"), orderStatus).exec();
    openModule(permi);
    TLaudos& w = windows().get<TLaudos>();
    // The item id and description are handed over before `FormShow`, which needs to know whose
    // certificates to list. The description also ends up in the log text of a request.
    w.setSubject({QString::number(item), QStringLiteral("RACAO AVES")});
    w.FormShow();
    return w;
  }

  // Ids in the order of the model's rows, so comparing the result checks the sorting as well as
  // the selection.
  static std::vector<qint64> listed(const TLaudos& w) {
    std::vector<qint64> ids;
    for (int row = 0; row < w.laudos->rowCount(); ++row)
      ids.push_back(w.laudos->record(row).value(QStringLiteral("id")).toLongLong());
    return ids;
  }

  static int count(const char* table) {
    // A table name cannot be a bound parameter, so it is joined into the statement; the callers
    // pass literals.
    SqlQuery q = testDb().prepare(QStringLiteral("SELECT COUNT(*) AS n FROM ") + QString::fromLatin1(table));
    // The query has to stand on its single row before `value` can read the count.
    q.exec().next();
    return q.value(QStringLiteral("n")).toInt();
  }

  // Selects the certificate, presses "Imprimir" and answers the text of the PDF saved from the preview.
  QString printed(TLaudos& w, qint64 id) {
    const std::vector<qint64> ids = listed(w);
    const auto row = std::find(ids.begin(), ids.end(), id);
    // An ASSERT needs a function returning void, so this one records a failure and goes on.
    EXPECT_NE(row, ids.end());
    // The grid's current row tells the print button which certificate to use.
    w.DBGrid1->setCurrentIndex(w.laudos->index(int(row - ids.begin()), 0));
    const QString pdf = QDir(work.path()).filePath(QStringLiteral("laudo.pdf"));
    // Arranged before the click, because the preview opens while the click is being handled.
    savePreviewAs(ui, pdf);
    w.Button3->click();
    // Checked before the PDF is read, so that a failed print reports the window's own error text
    // and not just a missing phrase.
    EXPECT_TRUE(ui.texts(UiEvent::Kind::Error).isEmpty()) << ui.texts(UiEvent::Kind::Error).join('\n').toStdString();
    // This text comes without blanks but keeps line breaks, which is why callers pass their
    // expected phrases through `withoutBlanks`.
    return pdfText(pdf);
  }
};

TEST_F(Laudos, ListsTheItemsCertificatesThatAreNotCancelled) {
  const qint64 pending = insertCertificate(5, "D");
  insertCertificate(5, "C");
  insertCertificate(6, "D");
  // In SQL a comparison such as `status <> 'C'` is not true for NULL and would drop this row; the
  // list must keep it.
  const qint64 noStatus = insertCertificate(5, "D", {{QStringLiteral("status"), QVariant()}});
  TLaudos& w = window(5);
  EXPECT_EQ(listed(w), (std::vector{pending, noStatus}));
  // Written while the window is open, so it shows up after the reload below.
  const qint64 later = insertCertificate(5, "A");
  w.Atualizar->click();
  EXPECT_EQ(listed(w), (std::vector{pending, noStatus, later}));
}

TEST_F(Laudos, SolicitarWritesTheRequestAndTheOrderLogAndListsIt) {
  TLaudos& w = window(5);
  w.Button2->click();
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{QStringLiteral("Laudo solicitado com sucesso !!")});
  ASSERT_EQ(listed(w).size(), 1u);
  // The two timestamps are reduced to one flag, `stamped`, which says that both are filled without
  // fixing their values.
  SqlQuery q = testDb().prepare(QStringLiteral(
      "SELECT descricao, cd, dataproducao, status, numerolaudo, usuario, lote, validade, itempedido, lacres, embalagem,"
      " cliente, produto, adtivacao, data IS NOT NULL AND dataemissao IS NOT NULL AS stamped FROM laboratoriolaudo"));
  ASSERT_TRUE(q.exec().next());
  // NULL and empty text both turn into an empty string here, so the comparison cannot tell them
  // apart. `numerolaudo` is a single blank, not empty.
  QStringList values;
  for (const char* column : {"descricao", "cd", "status", "numerolaudo", "usuario", "lote", "validade", "itempedido", "lacres",
                             "embalagem", "cliente", "produto", "adtivacao", "stamped"})
    values << q.value(QString::fromLatin1(column)).toString();
  EXPECT_EQ(values, (QStringList{QStringLiteral("Solicitação de laudo via pedido"), QStringLiteral("USUARIO20240321093000"),
                                 "D", " ", "USUARIO", "", "0", "5", "", "", kClient, "70", "", "1"}));
  // A new request takes the current day, 21/03/2024, as its production date.
  EXPECT_EQ(q.value(QStringLiteral("dataproducao")).toDate(), QDate(2024, 3, 21));

  SqlQuery log = testDb().prepare(QStringLiteral("SELECT documento, tipo, usuario, descricao, data FROM log_pedido_venda"));
  ASSERT_TRUE(log.exec().next());
  // `documento` is the order's id: item 5 belongs to order 1. The item's own id appears in the
  // description.
  EXPECT_EQ((QStringList{log.value(QStringLiteral("documento")).toString(), log.value(QStringLiteral("tipo")).toString(),
                         log.value(QStringLiteral("usuario")).toString(), log.value(QStringLiteral("descricao")).toString()}),
            (QStringList{"1", "Laudo solicitacao", "USUARIO", QStringLiteral("Item:5  Descrição:RACAO AVES")}));
  EXPECT_FALSE(log.value(QStringLiteral("data")).isNull());
}

// A refusal shows one text and leaves both tables empty. Item 99 is on neither seeded order and is
// reported as an error, while the other refusals are plain messages.
TEST_F(Laudos, SolicitarRefusesBeforeShipmentOrWithoutThePermissionOrAnItem) {
  struct Case {
    const char* what;
    int item;
    QString status, permi;
    QString message;
    UiEvent::Kind kind;
  } cases[] = {
      {"typed order", 5, QStringLiteral("D"), kPermitted, kRefusedStatus, UiEvent::Kind::Message},
      {"approved order", 5, QStringLiteral("A"), kPermitted, kRefusedStatus, UiEvent::Kind::Message},
      {"order without status", 5, QString(), kPermitted, kRefusedStatus, UiEvent::Kind::Message},
      {"no permission", 5, QStringLiteral("E"), QStringLiteral("1324"), QStringLiteral("Você não tem Permissão !"), UiEvent::Kind::Message},
      {"unknown item", 99, QStringLiteral("E"), kPermitted, QStringLiteral("Item do pedido não encontrado !"), UiEvent::Kind::Error},
  };
  for (const Case& c : cases) {
    TLaudos& w = window(c.item, c.status, c.permi);
    w.Button2->click();
    EXPECT_EQ(ui.texts(c.kind), QStringList{c.message}) << c.what;
    EXPECT_EQ(count("laboratoriolaudo"), 0) << c.what;
    EXPECT_EQ(count("log_pedido_venda"), 0) << c.what;
  }
}

// E, T, L and N are the letters that begin the accepted filter labels in the rule test. Here the
// letter comes from the stored order.
TEST_F(Laudos, SolicitarFollowsTheOrdersOwnStatus) {
  for (const char* status : {"E", "T", "L", "N"}) {
    TLaudos& w = window(5, QString::fromLatin1(status));
    w.Button2->click();
    EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{QStringLiteral("Laudo solicitado com sucesso !!")}) << status;
    // Drops this turn's message, so the next turn again expects exactly one.
    ui.clear();
  }
  // One row per turn, all for item 5: an earlier request for the same item does not block a new
  // one.
  EXPECT_EQ(count("laboratoriolaudo"), 4);
}

// The certificate and its log row stand or fall together. The trigger makes the log insert fail,
// and afterwards no certificate may remain and no success message may have been shown.
TEST_F(Laudos, ARequestWhoseLogRowFailsIsNotWritten) {
  TLaudos& w = window(5);
  QSqlQuery trigger(testDb().connection());
  ASSERT_TRUE(trigger.exec(QStringLiteral("CREATE TRIGGER log_refused BEFORE INSERT ON log_pedido_venda FOR EACH ROW"
                                          " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'log refused'")));
  w.Button2->click();
  // Dropped right after the click and before the checks. A trigger is part of the schema, so
  // emptying the tables in `SetUp` would not remove it and later requests would fail too.
  ASSERT_TRUE(trigger.exec(QStringLiteral("DROP TRIGGER log_refused")));
  EXPECT_EQ(ui.texts(UiEvent::Kind::Error).size(), 1);
  EXPECT_TRUE(ui.texts(UiEvent::Kind::Message).isEmpty());
  EXPECT_EQ(count("laboratoriolaudo"), 0);
}

TEST_F(Laudos, PrintsTheCertificateWithItsInvoiceDatesAndAnalyses) {
  const qint64 id = insertCertificate(5, "D");
  // Not in date order: they are expected on the page as inserted, after the certificate's
  // production date of 01/03/2024.
  for (const QDate& d : {QDate(2024, 3, 2), QDate(2024, 2, 28)})
    insertRow(testDb(), QStringLiteral("laboratorio_ligadatafabricacao"),
              {{QStringLiteral("codigolaudo"), id}, {QStringLiteral("datafabri"), QDateTime(d, QTime())}});
  // An analysis is split over two tables. `laboratorioanalises` holds parameter, limits and
  // method, and `laboratorioobjetolaudo` holds the result for one certificate, tied by `codigo`
  // and the certificate id.
  struct Analysis {
    int codigo;
    const char *parametros, *limites, *metodologia, *valor;
  } analyses[] = {{1, "UMIDADE", "MAX 12%", "GRAVIMETRIA", "10,5%"}, {2, "PROTEINA", "MIN 18%", "KJELDAHL", "19,2%"}};
  for (const Analysis& a : analyses) {
    insertRow(testDb(), QStringLiteral("laboratorioanalises"),
              {{QStringLiteral("codigo"), a.codigo}, {QStringLiteral("parametros"), QString::fromLatin1(a.parametros)},
               {QStringLiteral("limites"), QString::fromLatin1(a.limites)}, {QStringLiteral("metodologia"), QString::fromLatin1(a.metodologia)}});
    insertRow(testDb(), QStringLiteral("laboratorioobjetolaudo"),
              {{QStringLiteral("idlaudo"), id}, {QStringLiteral("codigoitenslaudo"), a.codigo}, {QStringLiteral("valor"), QString::fromLatin1(a.valor)}});
  }
  const QString text = printed(window(5), id);
  // The phrases are looked up separately, so this does not check their order on the page; the
  // long-text test below compares the lines in sequence.
  for (const QString& expected :
       {QStringLiteral("CERTIFICADO DE QUALIDADE"), QStringLiteral("FQ-07"), QStringLiteral("Codigo: RQ 12"),
        QStringLiteral("Data:10/01/2023"), QStringLiteral("Revisão: 03"), QStringLiteral("1 - 1"),
        QStringLiteral("21/03/2024 09:30:00"), QStringLiteral("Cliente: FAZENDA BOA VISTA"), QStringLiteral("Produto: RACAO AVES"),
        QStringLiteral("N° Laudo: %1/ 24").arg(id), QStringLiteral("Data embarque: 15/03/2024"),
        QStringLiteral("Validade: 2 meses e 15 dias"), QStringLiteral("Data Fabricação: 01/03/2024 / 02/03/2024 / 28/02/2024"),
        QStringLiteral("Embalagem: SACO 25 KG"), QStringLiteral("Lote: L-778"), QStringLiteral("Nota Fiscal: 512 - 3"),
        QStringLiteral("Quantidade: 8,50"), QStringLiteral("Lacres: A1 A2"), QStringLiteral("ANÁLISES FISICO-QUIMICAS"),
        QStringLiteral("Parâmetro Resultados Limites Metodologia"), QStringLiteral("UMIDADE 10,5% MAX 12% GRAVIMETRIA"),
        QStringLiteral("PROTEINA 19,2% MIN 18% KJELDAHL"), QStringLiteral("Adtivação: SIM"), QStringLiteral("ENG. QUIMICA CRQ 123"),
        QStringLiteral("GARANTIA DE QUALIDADE NUTRIMAX"), QStringLiteral("JOAO TECNICO"), QStringLiteral("Responsável Técnico"),
        QStringLiteral("NUTRIMAX LTDA - NUTRIMAX"), QStringLiteral("CNPJ: 99888777000166"),
        QStringLiteral("RUA A 1 - Bairro: CENTRO - LAVRAS - MG"), QStringLiteral("Telefone: 3538211000 - E-mail: q@nutrimax.com"),
        QStringLiteral("nutrimax.com")})
    EXPECT_TRUE(text.contains(withoutBlanks(expected))) << expected.toStdString() << "\n" << text.toStdString();
}

// Item 6 is on order 2, which has no invoice, so the 12 authorised are printed. Item 0 matches no
// order item, so the quantity stays blank although the certificate itself still prints.
TEST_F(Laudos, WithoutInvoiceOrManufacturingDatesPrintsTheAuthorisedQuantity) {
  struct Case {
    const char* what;
    int item;
    const char* quantity;
  } cases[] = {{"order without an authorised invoice", 6, "Quantidade: 12,00"}, {"no order item", 0, "Quantidade:\n"}};
  for (const Case& c : cases) {
    const qint64 id = insertCertificate(c.item, "D");
    const QString text = printed(window(c.item), id);
    // The closing line breaks matter: they show that nothing follows the quantity or the
    // production date on its line.
    for (const char* expected : {"Nota Fiscal:  - ", c.quantity, "Data Fabricação: 01/03/2024\n"})
      EXPECT_TRUE(text.contains(withoutBlanks(QString::fromUtf8(expected)))) << c.what << ": " << expected << "\n" << text.toStdString();
  }
}

// The order's authorised invoice holds another product only: the certificate names the
// invoice and the nothing it invoiced of this item, not the authorised quantity.
TEST_F(Laudos, AnInvoiceThatLacksTheItemPrintsItsNumberAndNothingInvoiced) {
  // Item 7 is product 71 on order 1, while invoice 512 has a single line, for product 70.
  insertOrderItem(testDb(), {.order = 1, .tipocfop = QVariant(), .qtdautorizada = 12.0, .valorautorizado = QVariant(),
                             .descontoitemautorizado = QVariant(), .comissao = QVariant(),
                             .more = {{QStringLiteral("id"), 7}, {QStringLiteral("codigoitem"), 71},
                                      {QStringLiteral("descricao"), QStringLiteral("SAL MINERAL")}}});
  // The certificate row keeps the default product 70, which the invoice does hold. The expected
  // 0,00 therefore shows that the quantity is matched by the order item's product; the
  // certificate's own would give 8,50.
  const qint64 id = insertCertificate(7, "D");
  const QString text = printed(window(7), id);
  for (const char* expected : {"Nota Fiscal:  512 - 3\n", "Quantidade:  0,00\n"})
    EXPECT_TRUE(text.contains(withoutBlanks(QString::fromUtf8(expected)))) << expected << "\n" << text.toStdString();
}

// Calls the data function directly, because the window does not list cancelled certificates and so
// none could be selected there. An empty header is the sign that there is nothing to print.
TEST_F(Laudos, ACancelledCertificateHasNothingToPrint) {
  EXPECT_TRUE(certificatePrintData(testDb(), insertCertificate(5, "C")).header.isEmpty());
}

TEST_F(Laudos, RealSizedQuantitiesAndLongTextsPrintWhole) {
  const QString name = QStringLiteral("AGROPECUARIA E COMERCIO DE RACOES BOA VISTA DO SUL LTDA EPP");
  const QString product = QStringLiteral("RACAO PARA AVES DE POSTURA FASE DOIS PELETIZADA SACO 25 KG");
  // These updates have no WHERE; the fixture seeds one client, one product and one invoice line,
  // so each changes a single row.
  testDb().prepare(QStringLiteral("UPDATE cliente SET rs = :rs")).bind(QStringLiteral("rs"), name).exec();
  testDb().prepare(QStringLiteral("UPDATE fabricamanutprodutoproduzidoeinsumos SET descricao = :d")).bind(QStringLiteral("d"), product).exec();
  testDb().prepare(QStringLiteral("UPDATE nfeproduto SET qtd = 9999999999.99")).exec();
  const qint64 id = insertCertificate(5, "D");
  insertRow(testDb(), QStringLiteral("laboratorioanalises"),
            {{QStringLiteral("codigo"), 1}, {QStringLiteral("parametros"), QStringLiteral("MATERIA MINERAL RESIDUO MINERAL FIXO APOS INCINERACAO A 550 C")},
             {QStringLiteral("limites"), QStringLiteral("MAX 12%")}, {QStringLiteral("metodologia"), QStringLiteral("GRAVIMETRIA")}});
  insertRow(testDb(), QStringLiteral("laboratorioobjetolaudo"),
            {{QStringLiteral("idlaudo"), id}, {QStringLiteral("codigoitenslaudo"), 1}, {QStringLiteral("valor"), QStringLiteral("9.999.999.999,99")}});
  // The returned text is not used, as it has no blanks. The call is needed for the PDF it saves,
  // which is read again below with the blanks kept.
  printed(window(5), id);
  QStringList lines;
  // Blank lines are dropped and runs of blanks become one, so the comparison does not depend on
  // column spacing.
  for (const QString& line : pdfTextWithBlanks(QDir(work.path()).filePath(QStringLiteral("laudo.pdf"))).split(u'\n'))
    if (!line.trimmed().isEmpty())
      lines << line.simplified();
  // Every line as printed: the long parameter wraps inside its cell, the quantity and the result keep every digit.
  EXPECT_EQ(lines, (QStringList{"FQ-07", "CERTIFICADO DE QUALIDADE Codigo: RQ 12", "Data:10/01/2023", QStringLiteral("Revisão: 03"), "1-1",
                                "21/03/2024 09:30:00", QStringLiteral("Cliente: ") + name, QStringLiteral("Produto: ") + product,
                                QStringLiteral("N° Laudo: %1/ 24").arg(id), "Data embarque: 15/03/2024", "Validade: 2 meses e 15 dias",
                                QStringLiteral("Data Fabricação: 01/03/2024"), "Embalagem: SACO 25 KG", "Lote: L-778",
                                "Nota Fiscal: 512 - 3", "Quantidade: 9.999.999.999,99", "Lacres: A1 A2",
                                QStringLiteral("ANÁLISES FISICO-QUIMICAS"), QStringLiteral("Parâmetro Resultados Limites Metodologia"),
                                "MATERIA MINERAL RESIDUO MINERAL 9.999.999.999,99 MAX 12% GRAVIMETRIA", "FIXO APOS INCINERACAO A 550 C",
                                QStringLiteral("Adtivação: SIM"), "ENG. QUIMICA CRQ 123 JOAO TECNICO",
                                QStringLiteral("GARANTIA DE QUALIDADE NUTRIMAX Responsável Técnico"), "NUTRIMAX LTDA - NUTRIMAX",
                                "CNPJ: 99888777000166", "RUA A 1 - Bairro: CENTRO - LAVRAS - MG",
                                "Telefone: 3538211000 - E-mail: q@nutrimax.com", "nutrimax.com"}))
      << lines.join(u'\n').toStdString();
}

// Twenty analyses leave no room for the signatures on the first page; the analyses'
// headings are not repeated above them on the next.
TEST_F(Laudos, TheSignaturesOnANewPageRepeatNoAnalysisHeadings) {
  const qint64 id = insertCertificate(5, "D");
  for (int i = 1; i <= 20; ++i) {
    insertRow(testDb(), QStringLiteral("laboratorioanalises"),
              {{QStringLiteral("codigo"), i}, {QStringLiteral("parametros"), QStringLiteral("PARAMETRO %1").arg(i)},
               {QStringLiteral("limites"), QStringLiteral("MAX 12%")}, {QStringLiteral("metodologia"), QStringLiteral("GRAVIMETRIA")}});
    insertRow(testDb(), QStringLiteral("laboratorioobjetolaudo"),
              {{QStringLiteral("idlaudo"), id}, {QStringLiteral("codigoitenslaudo"), i}, {QStringLiteral("valor"), QStringLiteral("10,5%")}});
  }
  QList<QStringList> pages;
  // A form feed separates the pages; pieces holding only blanks are not counted as pages.
  for (const QString& page : printed(window(5), id).split(u'\f'))
    if (!page.trimmed().isEmpty())
      pages << page.split(u'\n', Qt::SkipEmptyParts);
  // Stops the test here if the count differs, since both pages are indexed next.
  ASSERT_EQ(pages.size(), 2);
  // Parameter 20 and its result 10,5% run together without blanks. Finding them here proves that
  // the last analysis still fits on the first page.
  EXPECT_TRUE(pages[0].join(QString()).contains(QStringLiteral("PARAMETRO2010,5%MAX12%GRAVIMETRIA")));
  const QString second = pages[1].join(u'\n');
  EXPECT_FALSE(second.contains(QStringLiteral("ANÁLISES"))) << second.toStdString();
  EXPECT_FALSE(second.contains(QStringLiteral("Parâmetro"))) << second.toStdString();
  // Shows that the second page does hold the closing part, so the two absences above are not those
  // of an empty page.
  EXPECT_TRUE(second.contains(QStringLiteral("Adtivação:SIM"))) << second.toStdString();
}

}  // namespace
