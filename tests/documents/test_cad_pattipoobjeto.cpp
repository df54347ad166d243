/*
 * Drives the document manager window as a user would and checks what it leaves in messages, tables
 * and uploaded files; the payment request rule is first tested alone, as a plain function. The
 * window tests share a seeded database whose one document is 41, so the next number is 42. In
 * each, the module is opened with a permission string, a handler that plays the user is
 * registered, and createDocument then shows the window and returns the new id or nothing. Tests
 * that upload also store the server's address and login in mconfig before saving.
 */
#include "documents/approver_grid.h"
#include "documents/cad_pattipoobjeto.h"
#include "documents/payment_request_rules.h"
#include "shared/ui/additional_fields/additional_fields_editor.h"
#include "shared/ui/module_routes.h"
#include "shared/ui/window_registry.h"
#include "tests/support/files.h"
#include "tests/support/conflicts.h"
#include "tests/support/fixtures.h"
#include "tests/support/ftp_server.h"
#include "tests/support/module_fixture.h"
#include "tests/support/test_database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

using Kind = UiEvent::Kind;

// Each row gives the amount, whether a requester is named, the approvers ticked at levels 1 and 2,
// and the exact refusal, which is empty when the request passes. The texts are compared to the
// last blank: the one asking for one level 2 approver ends in a space, the one asking for two does
// not.
TEST(PaymentRequestRules, ApproversFollowTheAmountThresholds) {
  const QString one1 = QStringLiteral("Para solicitação de pagamento deve ser informado pelo menos 1 Aprovador nivel 1");
  const QString one2 = QStringLiteral("Para solicitação de pagamento deve ser informado pelo menos 1 Aprovador nivel 2 ");
  const QString two2 = QStringLiteral("Para solicitação de pagamento deve ser informado pelo menos 2 Aprovador nivel 2");
  const struct {
    double value;
    bool requester;
    int first, second;
    QString refusal;
  } cases[] = {
      {0, true, 1, 2, QStringLiteral("Valor do documento obrigatorio quando requer autorização")},
      {100, false, 1, 2, QStringLiteral("usuario requerente obrigatorio quando requer autorização")},
      {100, true, 0, 2, one1},
      {5000, true, 1, 0, QString()},  // exactly the first threshold needs no second level
      {5000.01, true, 1, 0, one2},
      {19999, true, 1, 1, QString()},
      {20000, true, 1, 1, two2},      // exactly the second threshold needs two
      {20000, true, 1, 2, QString()},
  };
  // The last two arguments are the thresholds. The first must be exceeded and the second merely
  // reached: 5000 passes without level 2, 5000.01 needs one, 19999 still passes with one and 20000
  // needs two.
  for (const auto& c : cases)
    EXPECT_EQ(paymentRequestRefusal({c.value, c.requester, c.first, c.second, 5000, 20000}), c.refusal) << c.value;
}

class DocumentManager : public ModuleFixture {
protected:
  // The fixed date shows up again as the due date that a fresh form offers, 2024-03-18.
  DocumentManager() : ModuleFixture(QDateTime(QDate(2024, 3, 18), QTime(9, 0))) {}

  void SetUp() override {
    ModuleFixture::SetUp();
    seed();
  }

  // Accounts, thresholds, approver candidates and one document, 41, already stored.
  static void seed() {
    // Emptying the tables first lets a test call seed() again in a loop and get number 42 each
    // time.
    TestDatabase::instance().empty({"documentos_controle", "documentos_usuario_autorizacao", "mconfig", "log",
                                    "planodecontas", "centrodecusto", "usuario", "niveldeacesso",
                                    "camposadcionais", "camposadcionais_documentos"});
    insertRow(testDb(), QStringLiteral("planodecontas"),
              {{QStringLiteral("codigo"), QStringLiteral("003.001.002")}, {QStringLiteral("descricao"), QStringLiteral("DESPESAS")},
               {QStringLiteral("dc"), QStringLiteral("D")}});
    insertRow(testDb(), QStringLiteral("centrodecusto"),
              {{QStringLiteral("codigo"), QStringLiteral("001.004")}, {QStringLiteral("descricao"), QStringLiteral("VENDAS")},
               {QStringLiteral("dc"), QStringLiteral("A")}});
    // The short forms are what the form shows; they stand for the accounts stored above as 001.004
    // and 003.001.002.
    insertConfig(testDb(), 141, QStringLiteral("1.4"));
    insertConfig(testDb(), 142, QStringLiteral("3.1.2"));
    // The same two amounts as in the rule test, here read by the window from its configuration.
    insertConfig(testDb(), 160, QStringLiteral("5000"));
    insertConfig(testDb(), 162, QStringLiteral("20000"));
    // Grant 1528 puts a user in the first approver grid and 1529 in the second, so row 0 is Ana in
    // DBGrid1 and Bruno in DBGrid2. The first element spells out std::tuple because the type of
    // the list cannot be deduced from bare braces.
    for (const auto& [login, name, grant] : {std::tuple{"ANA", "Ana", 1528}, {"BRUNO", "Bruno", 1529}, {"USUARIO", "Usuario", 1528}}) {
      insertRow(testDb(), QStringLiteral("usuario"),
                {{QStringLiteral("login"), QString::fromLatin1(login)}, {QStringLiteral("nome"), QString::fromLatin1(name)}});
      insertRow(testDb(), QStringLiteral("niveldeacesso"),
                {{QStringLiteral("login"), QString::fromLatin1(login)}, {QStringLiteral("codigoautorizacao"), grant}});
    }
    insertRow(testDb(), QStringLiteral("documentos_controle"), {{QStringLiteral("id"), 41}});
  }

  // Opens the manager as a "Novo Doc" button does; `whileOpen` plays the user.
  std::optional<int> create(const std::function<void(Tcad_pattipoobjeto&)>& whileOpen,
                            const QString& permi = QStringLiteral("132414501530")) {
    // The permission string is a run of four-digit codes: the default holds 1324, 1450 and 1530,
    // and tests shorten it to take a right away.
    openModule(permi);
    // Registered before createDocument, which shows the window and returns after it is done. The
    // handler keeps its own copy of whileOpen, and it hands back the result that the clicks left
    // in the dialog.
    ui.onShow(QStringLiteral("Tcad_pattipoobjeto"), [whileOpen](QDialog& d) {
      d.show();
      whileOpen(static_cast<Tcad_pattipoobjeto&>(d));
      return d.result();
    });
    // The preset is description, client and supplier; the client is left empty here.
    return windows().get<Tcad_pattipoobjeto>().createDocument(
        {QStringLiteral("Pedido de venda numero: 7   Documento 1 "), QString(), QStringLiteral("11444777000161")});
  }

  // A column name cannot be bound, so it is put into the text, while the id is bound. With no such
  // row the result is an invalid QVariant, which reads as an empty string and so fails a
  // comparison with a real value.
  static QVariant column(int id, const char* name) {
    SqlQuery q = testDb().prepare(QStringLiteral("SELECT %1 FROM documentos_controle WHERE id = :id").arg(QString::fromLatin1(name)));
    q.bind(QStringLiteral("id"), id).exec();
    return q.next() ? q.value(QString::fromLatin1(name)) : QVariant();
  }

  // The statement must name its count n, as the value is read by that alias.
  static int count(const QString& sql) {
    SqlQuery q = testDb().prepare(sql);
    q.exec();
    q.next();
    return q.value(QStringLiteral("n")).toInt();
  }
};

TEST_F(DocumentManager, CreatesThePresetDocumentWithItsApproversAndLogRow) {
  QStringList presets;
  const auto id = create([&](Tcad_pattipoobjeto& w) {
    // Read before anything is typed, so these are the values that the preset and the configuration
    // put in.
    presets = {w.codigo->text(), w.planodeconta->text(), w.dplanodecontas->text(), w.centrodecusto->text(),
               w.dcentrodecusto->text(), w.Fornecedor->isEnabled() ? QStringLiteral("open") : QStringLiteral("locked")};
    w.Autorizacao->setChecked(true);
    // Typed with a decimal comma, and just above the first threshold of 5000.
    w.valordoc->setText(QStringLiteral("5000,01"));
    w.usu->setText(QStringLiteral("USUARIO"));
    w.Confirmar->setChecked(true);
    w.DBGrid1->clicked(w.DBGrid1->model()->index(0, 0));  // Ana
    // Refused, with the window left open: 5000.01 needs a level 2 approver and only Ana is ticked.
    // The next click on Bruno completes the request, so the second save goes through.
    w.salvar->click();  // no second-level approver above the first threshold
    w.DBGrid2->clicked(w.DBGrid2->model()->index(0, 0));  // Bruno
    w.salvar->click();
  });
  // Stored number 41 gives 42, shown padded to six digits. The supplier field is locked because
  // the preset already names one.
  EXPECT_EQ(presets, (QStringList{QStringLiteral("000042"), QStringLiteral("3.1.2"), QStringLiteral("DESPESAS"),
                                  QStringLiteral("1.4"), QStringLiteral("VENDAS"), QStringLiteral("locked")}));
  // An empty optional is not equal to 42, so a refused save stops the test here.
  ASSERT_EQ(id, 42);
  EXPECT_EQ(ui.texts(Kind::Message),
            (QStringList{QStringLiteral("Para solicitação de pagamento deve ser informado pelo menos 1 Aprovador nivel 2 "),
                         QStringLiteral("Salvo com sucesso")}));
  EXPECT_EQ(column(42, "st").toString(), QStringLiteral("N"));
  EXPECT_EQ(column(42, "comautorizacao").toString(), QStringLiteral("S"));
  EXPECT_EQ(column(42, "solicitantest").toString(), QStringLiteral("S"));  // confirmed by the requester himself
  EXPECT_DOUBLE_EQ(column(42, "valor").toDouble(), 5000.01);
  EXPECT_EQ(column(42, "fornecedor").toString(), QStringLiteral("11444777000161"));
  // The form showed 3.1.2 and 1.4, but the row keeps the padded codes.
  EXPECT_EQ(column(42, "planodeconta").toString(), QStringLiteral("003.001.002"));
  EXPECT_EQ(column(42, "centrodecusto").toString(), QStringLiteral("001.004"));
  EXPECT_EQ(column(42, "usuario").toString(), QStringLiteral("USUARIO"));
  // Counts a row only when the user stands at the right level, so two approvers swapped between
  // the levels would give 0.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS n FROM documentos_usuario_autorizacao WHERE documento = 42"
                                 " AND ((usuario = 'ANA' AND nivel = 'NIVEL1') OR (usuario = 'BRUNO' AND nivel = 'NIVEL2'))")),
            2);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS n FROM log WHERE descricao = ' incluir -> 42 PEDIDO DE VENDA NUMERO: 7"
                                 "   DOCUMENTO 1 ' AND programa = 'gerenciador de documentos' AND usuario = 'USUARIO'")),
            1);
}

TEST_F(DocumentManager, TheInsertWritesEveryColumnFromItsField) {
  FtpServer server;
  // Stored after SetUp, because seed() empties mconfig. These entries are the server's address
  // with its port, the user and the password.
  insertConfig(testDb(), 92, QStringLiteral("127.0.0.1:%1").arg(server.port()));
  insertConfig(testDb(), 93, server.user());
  insertConfig(testDb(), 94, server.password());
  // The mixed case is deliberate: the extension must reach both the table and the server as it
  // stands.
  const QString file = QDir(work.path()).filePath(QStringLiteral("nota.Pdf"));
  writeFile(file, "%PDF nota");
  openModule(QStringLiteral("132414501530"));
  // create() passes no client, so the handler is registered here and the preset below carries both
  // parties.
  ui.onShow(QStringLiteral("Tcad_pattipoobjeto"), [&](QDialog& d) {
    d.show();
    auto& w = static_cast<Tcad_pattipoobjeto&>(d);
    // The answer has to be waiting before the click that asks for a file.
    ui.answerFile(file);
    w.Button1->click();
    w.datdoc->setDate(QDate(2024, 3, 10));
    w.obs->setText(QStringLiteral("URGENTE"));
    w.Autorizacao->setChecked(true);
    w.usu->setText(QStringLiteral("ANA"));  // requested for another user: no confirmation
    w.Confirmar->setChecked(true);
    w.numerodoc->setText(QStringLiteral("NF 123"));
    w.datavencimento->setDate(QDate(2024, 4, 15));
    // 1234.56 is below the first threshold, so one level 1 approver is enough.
    w.valordoc->setText(QStringLiteral("1234,56"));
    w.tipopag->setCurrentIndex(w.tipopag->findText(QStringLiteral("Depósito")));
    w.beneficiario->setText(QStringLiteral("JOSE DA SILVA"));
    w.bbanco->setText(QStringLiteral("001"));
    w.agencia->setText(QStringLiteral("1234"));
    w.conta->setText(QStringLiteral("5678-9"));
    w.justificativa->setText(QStringLiteral("FRETE DE MARCO"));
    w.DBGrid1->clicked(w.DBGrid1->model()->index(0, 0));
    w.salvar->click();
    return d.result();
  });
  ASSERT_EQ(windows().get<Tcad_pattipoobjeto>().createDocument(
                {QStringLiteral("Nota 123"), QStringLiteral("22333444000155"), QStringLiteral("11444777000161")}),
            42);
  // A different value in almost every field, so that a value written to the wrong column shows up.
  // The size is 9 because "%PDF nota" has nine bytes.
  const struct {
    const char* column;
    QVariant value;
  } columns[] = {
      {"descricao", QStringLiteral("NOTA 123")},
      {"datadoc", QDateTime(QDate(2024, 3, 10), QTime(0, 0))},
      {"solicitantest", QStringLiteral("N")},
      {"solicitante", QStringLiteral("ANA")},
      {"numerodocumento", QStringLiteral("NF 123")},
      {"tipopagamento", QStringLiteral("Depósito")},
      {"beneficiario", QStringLiteral("JOSE DA SILVA")},
      {"banco", QStringLiteral("001")},
      {"agencia", QStringLiteral("1234")},
      {"conta", QStringLiteral("5678-9")},
      {"justificativa", QStringLiteral("FRETE DE MARCO")},
      {"comautorizacao", QStringLiteral("S")},
      {"stautoriza", QStringLiteral("N")},
      {"datavencimento", QDateTime(QDate(2024, 4, 15), QTime(0, 0))},
      {"obs", QStringLiteral("URGENTE")},
      {"planodeconta", QStringLiteral("003.001.002")},
      {"centrodecusto", QStringLiteral("001.004")},
      {"usuario", QStringLiteral("USUARIO")},
      {"fornecedor", QStringLiteral("11444777000161")},
      {"cliente", QStringLiteral("22333444000155")},
      {"extencao", QStringLiteral(".Pdf")},
      {"st", QStringLiteral("E")},  // after the upload
      {"tamanho", QStringLiteral("9")},
  };
  // Compared as text, so the type the driver returns for a column does not matter; the amount is
  // checked apart, as a number.
  for (const auto& c : columns)
    EXPECT_EQ(column(42, c.column).toString(), c.value.toString()) << c.column;
  EXPECT_DOUBLE_EQ(column(42, "valor").toDouble(), 1234.56);
  // The three request times are the server's, at the insert.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS n FROM documentos_controle WHERE id = 42 AND"
                                 " TIMESTAMPDIFF(SECOND, datacadastro, NOW()) BETWEEN 0 AND 120 AND"
                                 " datasolicitacao = datacadastro AND datasolicitante = datacadastro")),
            1);
  // The file on the server is named after the document's number plus the extension.
  EXPECT_EQ(readFile(server.path(QStringLiteral("42.Pdf"))), "%PDF nota");
}

TEST_F(DocumentManager, ANewDocumentStartsWithoutThePreviousPaymentRequest) {
  QStringList second;
  // One handler serves both openings: the first fills in and saves a request, the second only
  // reads what the form starts with.
  int shown = 0;
  openModule(QStringLiteral("132414501530"));
  ui.onShow(QStringLiteral("Tcad_pattipoobjeto"), [&](QDialog& d) {
    d.show();
    auto& w = static_cast<Tcad_pattipoobjeto&>(d);
    if (++shown == 1) {
      w.Autorizacao->setChecked(true);
      w.valordoc->setText(QStringLiteral("100"));
      w.usu->setText(QStringLiteral("USUARIO"));
      w.numerodoc->setText(QStringLiteral("NF 9"));
      // The last entry, so that a return to index 0 can be seen.
      w.tipopag->setCurrentIndex(w.tipopag->count() - 1);
      w.datavencimento->setDate(QDate(2024, 5, 1));
      for (QLineEdit* e : {w.beneficiario, w.bbanco, w.agencia, w.conta, w.justificativa})
        e->setText(QStringLiteral("X"));
      w.DBGrid1->clicked(w.DBGrid1->model()->index(0, 0));
      w.salvar->click();
    } else {
      // The order here must match the list expected at the end of the test.
      second = {w.Autorizacao->isChecked() ? QStringLiteral("S") : QStringLiteral("N"), w.valordoc->text(), w.usu->text(),
                w.numerodoc->text(), QString::number(w.tipopag->currentIndex()), w.datavencimento->date().toString(Qt::ISODate),
                w.beneficiario->text(), w.bbanco->text(), w.agencia->text(), w.conta->text(), w.justificativa->text()};
    }
    return d.result();
  });
  const NewDocumentPreset preset{QStringLiteral("DOC"), QString(), QStringLiteral("11444777000161")};
  ASSERT_EQ(windows().get<Tcad_pattipoobjeto>().createDocument(preset), 42);
  EXPECT_EQ(ui.texts(Kind::Message), QStringList{QStringLiteral("Salvo com sucesso")});
  windows().get<Tcad_pattipoobjeto>().createDocument(preset);
  // A cleared form is not all blank: the payment type goes back to its first entry and the due
  // date to the fixture's day.
  EXPECT_EQ(second, (QStringList{QStringLiteral("N"), QString(), QString(), QString(), QStringLiteral("0"),
                                 QStringLiteral("2024-03-18"), QString(), QString(), QString(), QString(), QString()}));
}

// Two separate conditions: ticked approvers are written when approval is asked for, and the
// requester's confirmation counts when the user holds 1530.
TEST_F(DocumentManager, ApproversNeedAutorizacaoAndConfirmationNeeds1530) {
  const struct {
    const char* what;
    bool autorizacao;
    const char* permi;
    const char* comautorizacao;
    const char* solicitantest;
    int approvers;
  } cases[] = {
      {"approval asked, confirmation granted", true, "132414501530", "S", "S", 1},
      {"no approval asked: the ticked approvers are not written", false, "132414501530", "N", "S", 0},
      {"confirmed without 1530", true, "13241450", "S", "N", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs document 42 to be free again.
    seed();
    const auto id = create(
        [&](Tcad_pattipoobjeto& w) {
          w.Autorizacao->setChecked(c.autorizacao);
          // Well under both thresholds, so the one approver ticked below satisfies the rule and
          // the cases differ only in what the table lists.
          w.valordoc->setText(QStringLiteral("100"));
          w.usu->setText(QStringLiteral("USUARIO"));
          w.Confirmar->setChecked(true);
          w.DBGrid1->clicked(w.DBGrid1->model()->index(0, 0));
          w.salvar->click();
        },
        QString::fromLatin1(c.permi));
    ASSERT_EQ(id, 42);
    EXPECT_EQ(column(42, "comautorizacao").toString(), QString::fromLatin1(c.comautorizacao));
    EXPECT_EQ(column(42, "solicitantest").toString(), QString::fromLatin1(c.solicitantest));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS n FROM documentos_usuario_autorizacao WHERE documento = 42")),
              c.approvers);
  }
}

// Each case spoils one thing in a form that could otherwise be saved, then expects that one
// message, no document returned and no log row.
TEST_F(DocumentManager, ChecksRefuseInTheirOrderAndWriteNothing) {
  struct Case {
    const char* what;
    std::function<void(Tcad_pattipoobjeto&)> spoil;
    QString message;
    QString codeAfter = {};  // the number offered next, when the one typed was lost
  };
  // Kept outside the cases because a conflict armed inside spoil must still be there when the save
  // is clicked.
  std::optional<InjectedConflicts> racing;
  const Case cases[] = {
      {"approval asked without an amount", [](Tcad_pattipoobjeto& w) { w.Autorizacao->setChecked(true); },
       QStringLiteral("Valor do documento obrigatorio quando requer autorização")},
      {"parties left to choose and none chosen", [](Tcad_pattipoobjeto& w) { w.Button2->setEnabled(true); },
       QStringLiteral("Obrigatorio a seleção de cliente,fornecedor ou ambus")},
      {"account of a class that takes no postings",
       [](Tcad_pattipoobjeto&) {
         // The account still exists, but with this class it is not accepted, and the message is
         // the one for a missing account.
         testDb().prepare(QStringLiteral("UPDATE planodecontas SET dc = 'C'")).exec();
       },
       QStringLiteral("Falta informar a Plano de Contas")},
      {"no cost centre", [](Tcad_pattipoobjeto& w) { w.centrodecusto->clear(); },
       QStringLiteral("Falta informar a Centro de Custo")},
      {"blocked account",
       [](Tcad_pattipoobjeto&) { testDb().prepare(QStringLiteral("UPDATE planodecontas SET bcpr = 'X'")).exec(); },
       QStringLiteral("Plano de contas Bloqueado")},
      {"blocked cost centre",
       [](Tcad_pattipoobjeto&) { testDb().prepare(QStringLiteral("UPDATE centrodecusto SET bcpr = 'X'")).exec(); },
       QStringLiteral("Centro de custo Bloqueado")},
      {"no description", [](Tcad_pattipoobjeto& w) { w.descricao->setText(QStringLiteral("  ")); },
       QStringLiteral("Falta informar A descrição")},
      {"number taken meanwhile",
       [](Tcad_pattipoobjeto&) { insertRow(testDb(), QStringLiteral("documentos_controle"), {{QStringLiteral("id"), 42}}); },
       QStringLiteral("Codigo já utilizado por outro usuario, novo numero liberado tente novamente "),
       QStringLiteral("000043")},
      {"number inserted by another user between the check and the insert",
       [&](Tcad_pattipoobjeto&) { racing.emplace(QStringLiteral("documentos_controle"), QStringLiteral("INSERT"), 1, 1062); },
       QStringLiteral("Codigo já utilizado por outro usuario, novo numero liberado tente novamente "),
       QStringLiteral("000042")},
      {"number inserted by another user on another node",
       [&](Tcad_pattipoobjeto&) { racing.emplace(QStringLiteral("documentos_controle"), QStringLiteral("INSERT"), 1); },
       QStringLiteral("Codigo já utilizado por outro usuario, novo numero liberado tente novamente "),
       QStringLiteral("000042")},
  };
  for (const Case& c : cases) {
    // Undoes the previous case, which may have blocked an account or taken number 42.
    seed();
    QString codeAfter;
    const auto id = create([&](Tcad_pattipoobjeto& w) {
      c.spoil(w);
      // Setting a field to the text it already holds signals no change, so it is cleared first;
      // without this the window would go on with what it read before spoil altered the tables.
      for (QLineEdit* code : {w.planodeconta, w.centrodecusto}) {  // the descriptions are read again
        const QString typed = code->text();
        code->clear();
        code->setText(typed);
      }
      w.salvar->click();
      // Read while the window is open, after the refused save has put the next number in the
      // field.
      codeAfter = w.codigo->text();
    });
    EXPECT_FALSE(id) << c.what;
    EXPECT_EQ(ui.texts(Kind::Message), QStringList{c.message}) << c.what;
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS n FROM log")), 0) << c.what;
    // Only the cases that lose their number name the one offered next.
    if (!c.codeAfter.isEmpty()) {
      EXPECT_EQ(codeAfter, c.codeAfter) << c.what;
    }
    // Row 42 exists only where the case inserted it itself, and there the next number is 43. An
    // injected conflict makes the insert fail without storing a row, so 42 stays free and is
    // offered again.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS n FROM documentos_controle WHERE id = 42")),
              c.codeAfter == QStringLiteral("000043") ? 1 : 0)
        << c.what;
    // The next seed() inserts document 41 into the same table and must not meet a conflict left
    // armed.
    racing.reset();
  }
  ui.clear();
  // The window must not open at all, so the handler's body is itself the failure.
  EXPECT_FALSE(create([](Tcad_pattipoobjeto&) { ADD_FAILURE() << "opened without permission 1450"; },
                      QStringLiteral("1324")));
  EXPECT_EQ(ui.texts(Kind::Message), QStringList{QStringLiteral("Você não tem Permissão !")});
}

// The first save stores the row but cannot send the file; the second, in the same window, goes
// through as an update and sends it.
TEST_F(DocumentManager, AFailedUploadKeepsTheWindowOpenAndTheNextSaveSendsTheFile) {
  FtpServer server;
  insertConfig(testDb(), 92, QStringLiteral("127.0.0.1:1"));  // nobody listens at first
  insertConfig(testDb(), 93, server.user());
  insertConfig(testDb(), 94, server.password());
  const QString file = QDir(work.path()).filePath(QStringLiteral("boleto.PDF"));
  writeFile(file, "%PDF boleto");
  QStringList statusAfterFailure;
  const auto id = create([&](Tcad_pattipoobjeto& w) {
    ui.answerFile(file);
    w.Button1->click();
    w.salvar->click();
    // "Alterar" shows that the window has moved on from creating to updating, because the row is
    // already in the table.
    statusAfterFailure << w.status->text() << (w.isVisible() ? QStringLiteral("open") : QStringLiteral("closed"));
    // Changed behind the open window, so the second save succeeds only if the address is read
    // again from the configuration.
    testDb().prepare(QStringLiteral("UPDATE mconfig SET valor = :host WHERE codigo = 92"))
        .bind(QStringLiteral("host"), QStringLiteral("127.0.0.1:%1").arg(server.port()))
        .exec();
    w.salvar->click();
  });
  EXPECT_EQ(statusAfterFailure, (QStringList{QStringLiteral("Alterar"), QStringLiteral("open")}));
  ASSERT_EQ(id, 42);
  EXPECT_EQ(ui.texts(Kind::Message),
            (QStringList{QStringLiteral("Erro de conexão tente novamente !!, verifique sua conexão"),
                         QStringLiteral("Salvo com sucesso")}));
  EXPECT_EQ(readFile(server.path(QStringLiteral("42.PDF"))), "%PDF boleto");
  EXPECT_EQ(column(42, "st").toString(), QStringLiteral("E"));
  EXPECT_EQ(column(42, "extencao").toString(), QStringLiteral(".PDF"));
  // The log entry is that of an update, though createDocument still returns the new number.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS n FROM log WHERE programa = 'Gerenciador de documentos'"
                                 " AND descricao LIKE ' Atualizou -> 42 %'")),
            1);
}

TEST_F(DocumentManager, TransferErrorsOfTheCreateAndTheUpdatePaths) {
  FtpServer server;
  insertConfig(testDb(), 92, QStringLiteral("127.0.0.1:%1").arg(server.port()));
  insertConfig(testDb(), 93, server.user());
  insertConfig(testDb(), 94, server.password());
  // The file is never written, which at the time of the save looks the same as one deleted after
  // it was chosen. The server is running, so the failure comes from the file and not from the
  // connection.
  const QString gone = QDir(work.path()).filePath(QStringLiteral("apagado.pdf"));  // chosen, then deleted
  QStringList statuses;
  create([&](Tcad_pattipoobjeto& w) {
    ui.answerFile(gone);
    w.Button1->click();
    // The first click takes the create path and the second the update path, since the row now
    // exists; the message of the first also tells the user to use the update.
    w.salvar->click();
    statuses << w.status->text();
    w.salvar->click();
    statuses << w.status->text() << (w.isVisible() ? QStringLiteral("open") : QStringLiteral("closed"));
  });
  EXPECT_EQ(ui.texts(Kind::Message),
            (QStringList{QStringLiteral("Erro tente novamente !!, verifique sua conexão, use a atualização agora"),
                         QStringLiteral("Erro tente novamente !!, verifique sua conexão")}));
  EXPECT_EQ(statuses, (QStringList{QStringLiteral("Alterar"), QStringLiteral("Alterar"), QStringLiteral("open")}));
  // Neither failed transfer may leave a log row.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS n FROM log")), 0);
}

// The row written before a failed upload stays unsent, however the window is left, so a
// later save of the document sends its file.
TEST_F(DocumentManager, EveryWayOutAfterAFailedUploadKeepsTheUnsentRow) {
  insertConfig(testDb(), 92, QStringLiteral("127.0.0.1:1"));  // nobody listens
  const QString file = QDir(work.path()).filePath(QStringLiteral("boleto.PDF"));
  writeFile(file, "%PDF boleto");
  // The button, the key and the close box each leave the window by a different route, and none may
  // remove or mark the row.
  const std::pair<const char*, std::function<void(Tcad_pattipoobjeto&)>> waysOut[] = {
      {"Voltar", [](Tcad_pattipoobjeto& w) { w.BitBtn1->click(); }},
      {"Esc", [](Tcad_pattipoobjeto& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
      {"close box", [](Tcad_pattipoobjeto& w) { w.close(); }},
  };
  for (const auto& [way, leave] : waysOut) {
    SCOPED_TRACE(way);
    // The row kept by the previous way out would otherwise push the next document to 43.
    testDb().prepare(QStringLiteral("DELETE FROM documentos_controle WHERE id = 42")).exec();
    ui.clear();
    const auto id = create([&](Tcad_pattipoobjeto& w) {
      ui.answerFile(file);
      w.Button1->click();
      w.salvar->click();
      // A failed ASSERT returns from this lambda only, not from the test, and the checks below
      // still run.
      ASSERT_EQ(column(42, "st").toString(), QStringLiteral("N"));
      leave(w);
      EXPECT_FALSE(w.isVisible());
    });
    // No number is returned although row 42 exists: the caller sees a document that was not
    // completed.
    EXPECT_FALSE(id);
    EXPECT_EQ(ui.texts(Kind::Message), QStringList{QStringLiteral("Erro de conexão tente novamente !!, verifique sua conexão")});
    EXPECT_EQ(column(42, "st").toString(), QStringLiteral("N"));
  }
}

TEST_F(DocumentManager, AClickDuringTheUploadStartsNoSecondSave) {
  FtpServer server;
  insertConfig(testDb(), 92, QStringLiteral("127.0.0.1:%1").arg(server.port()));
  insertConfig(testDb(), 93, server.user());
  insertConfig(testDb(), 94, server.password());
  const QString file = QDir(work.path()).filePath(QStringLiteral("boleto.pdf"));
  // Twelve bytes repeated 50000 times make 600,000, so that the transfer does not finish in a
  // single step.
  writeFile(file, QByteArray("%PDF boleto ").repeated(50000));
  const auto id = create([&](Tcad_pattipoobjeto& w) {
    ui.answerFile(file);
    w.Button1->click();
    // Waiting in the queue, the second click arrives while the transfer lets messages run.
    const QPointF centre = QRectF(w.salvar->rect()).center();
    // The event queue takes ownership of posted events, so they are created with new and not
    // deleted here. A release reports no button as still held, hence NoButton for that one.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
      QCoreApplication::postEvent(w.salvar, new QMouseEvent(type, centre, w.salvar->mapToGlobal(centre), Qt::LeftButton,
                                                            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                            Qt::NoModifier));
    // This click starts the save directly; the posted pair is delivered when the transfer
    // processes events.
    w.salvar->click();
  });
  // Delivers whatever is still waiting, so that a late second save would show in the counts below.
  QCoreApplication::processEvents();
  EXPECT_EQ(id, 42);
  EXPECT_EQ(ui.texts(Kind::Message), QStringList{QStringLiteral("Salvo com sucesso")});
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS n FROM log")), 1);
  // One STOR command means one upload; together with the single message and log row it shows that
  // the second click did nothing.
  EXPECT_EQ(server.commands().filter(QRegularExpression(QStringLiteral("^STOR "))).size(), 1);
  EXPECT_EQ(column(42, "st").toString(), QStringLiteral("E"));
}

TEST_F(DocumentManager, OnlyDocumentFieldsAndOnlyAfterTheFirstSave) {
  // The same attribute is stored for two tables, so a list that ignored the table would hold 2
  // entries instead of 1.
  for (const char* table : {"DOCUMENTOS", "PEDIDO DE VENDA"})
    insertRow(testDb(), QStringLiteral("camposadcionais"),
              {{QStringLiteral("atributo"), QStringLiteral("PESO")}, {QStringLiteral("tabela"), QString::fromLatin1(table)}});
  int listed = 0;
  create([&](Tcad_pattipoobjeto& w) {
    listed = w.campos->DBLookupComboBox1->count();
    // Clicked before any save, when there is no stored document yet for an attribute to belong to.
    w.campos->include->click();
  });
  EXPECT_EQ(listed, 1);
  EXPECT_EQ(ui.texts(Kind::Message), QStringList{QStringLiteral("Não pode incluir Atributos antes de salvar")});
}

}  // namespace
