/*
 * Tests the client pre-registration form from its buttons down to the stored rows. Each test fills
 * the tables, opens the form through whileShown, which stands in for the modal loop, and then
 * compares the messages with the rows in `cliente_precadastro`, `log_cliente` and
 * `documentos_controle`. Triggers created in the database make single steps of a save fail, to
 * show what is kept and what a second save does. The form is a single instance, so its fields and
 * its mode can still be read and used after it has closed.
 */
#include "clients/cad_cliente_precadastro.h"
#include "documents/cad_pattipoobjeto.h"
#include "shared/ui/window_registry.h"
#include "tests/support/fixtures.h"
#include "tests/support/module_fixture.h"
#include "tests/support/test_database.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

const QString kCpf = QStringLiteral("52998224725");
const QString kCnpj = QStringLiteral("11222333000181");
const QString kSaved = QStringLiteral("Salvo com sucesso");

// A failed statement fails the test, but ASSERT_TRUE returns only from this helper: the caller
// carries on.
void run(const QString& sql) {
  QSqlQuery q(testDb().connection());
  ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

// Without a matching row the record is empty, and its values read as empty text or 0.
QSqlRecord preRegistration(const QString& cnpjcpf) {
  SqlQuery q = testDb().prepare(QStringLiteral("SELECT * FROM cliente_precadastro WHERE cnpjcpf = :c"));
  q.bind(QStringLiteral("c"), cnpjcpf).exec();
  return q.next() ? q.result().record() : QSqlRecord();
}

// `table` is appended to the statement as it stands, so a caller may add a WHERE clause to it.
int count(const QString& table) {
  SqlQuery q = testDb().prepare(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table);
  q.exec().next();
  return q.value(QStringLiteral("n")).toInt();
}

class PreRegistrationForm : public ModuleFixture {
protected:
  PreRegistrationForm() : ModuleFixture(QDateTime(QDate(2024, 7, 15), QTime(10, 0))) {}

  void SetUp() override {
    ModuleFixture::SetUp();
    // The tests count whole tables and read the first log row, so they must start from empty ones.
    TestDatabase::instance().empty({"cliente_precadastro", "cliente", "log_cliente", "documentos_controle", "mconfig"});
    openModule(QStringLiteral("1324"));
  }

  static Tcad_cliente_precadastro& form() { return windows().get<Tcad_cliente_precadastro>(); }

  // Shows the form as the list does and lets `act` work on it while it is open; answers
  // whether the form was still open afterwards.
  bool whileShown(const std::function<void(Tcad_cliente_precadastro&)>& act, const QSqlRecord* row = nullptr,
                  const QString& cnpjcpf = kCpf) {
    // Read after `act` and before the handler's own close: false means that the form closed
    // itself, as it does after a successful save.
    bool open = false;
    ui.onShow(QStringLiteral("Tcad_cliente_precadastro"), [&](QDialog& window) {
      window.show();
      act(form());
      open = window.isVisible();
      // A refused save leaves the form open. Closing it lets the next call show the same instance
      // again.
      window.close();
      return 0;
    });
    // With a row the form opens for editing and `cnpjcpf` is not used; without one it opens as new
    // for that number.
    if (row)
      form().openForEdit(*row);
    else
      form().openNew(cnpjcpf);
    return open;
  }

  // Every field the save requires, filled.
  static void fillRequired(Tcad_cliente_precadastro& f) {
    // The blanks around the name are deliberate: an insert must store it trimmed, which the test
    // of a new row checks.
    f.nome->setText(QStringLiteral("  MARIA DA SILVA "));
    f.fantasia->setText(QStringLiteral("MARIA"));
    f.cpais->setText(QStringLiteral("1058"));
    f.cmun->setText(QStringLiteral("3550308"));
    f.email->setText(QStringLiteral("MARIA@EXEMPLO.COM"));
    f.contato->setText(QStringLiteral("MARIA"));
    f.telefone->setText(QStringLiteral("11999990000"));
    // These positions come back from the database as "2" for the crediário, "10" for the due day
    // and "Boleto Bancario" for the payment.
    f.tipocrediario->setCurrentIndex(1);
    f.diavencimento->setCurrentIndex(9);
    f.tipopag->setCurrentIndex(2);
  }
};

// Each case blanks one field of an otherwise complete form and expects exactly one message, with
// the form still open. Three spaces stand for the missing value, so a field holding only blanks
// counts as empty.
TEST_F(PreRegistrationForm, TheChecksRunInTheirOrderAndTheFirstFailureWritesNothing) {
  using Edit = QLineEdit* Tcad_cliente_precadastro::*;
  const struct {
    // A pointer to the form's member, so that one loop body can blank a different field in each
    // case.
    Edit emptied;
    const char* message;
  } cases[] = {
      {&Tcad_cliente_precadastro::fantasia, "Falta informar O Nome fantasia"},
      {&Tcad_cliente_precadastro::nome, "Falta informar O Nome"},
      {&Tcad_cliente_precadastro::cpais, "Falta informar O Cogigo do País"},
      {&Tcad_cliente_precadastro::cmun, "Falta informar Codigo do municipio"},
      {&Tcad_cliente_precadastro::email, "Falta informar o E-mail"},
      {&Tcad_cliente_precadastro::contato, "Falta informar o contato"},
      {&Tcad_cliente_precadastro::telefone, "Falta informar o telefone"},
  };
  for (const auto& c : cases) {
    ui.clear();
    EXPECT_TRUE(whileShown([&](Tcad_cliente_precadastro& f) {
      fillRequired(f);
      (f.*c.emptied)->setText(QStringLiteral("   "));
      f.salvar->click();
    }));
    EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{QString::fromUtf8(c.message)});
  }
  // Both names empty: the trade name is reported first.
  ui.clear();
  whileShown([&](Tcad_cliente_precadastro& f) {
    fillRequired(f);
    f.nome->clear();
    f.fantasia->clear();
    f.salvar->click();
  });
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{QStringLiteral("Falta informar O Nome fantasia")});
  // Covers every save above: no refused attempt may have written a row.
  EXPECT_EQ(count(QStringLiteral("cliente_precadastro")), 0);
}

// Once `ie` is filled for a CPF, both the issuer and its state are needed: "SSP" without a state
// is refused. "AB12", neither CPF nor CNPJ, follows the same rule, while a CNPJ may leave both
// out, and so may a CPF whose `ie` is empty.
TEST_F(PreRegistrationForm, AnRgNeedsItsIssuerOnlyForAPersonOrAForeignCode) {
  const QString refusal = QStringLiteral("Falta informar os dados do RG como orgão e UF emissor");
  const struct {
    QString cnpjcpf;
    const char* ie;
    const char* orgao;
    bool ufdoc;
    bool refused;
  } cases[] = {
      {kCpf, "123456789", "", true, true},     {kCpf, "123456789", "SSP", false, true},
      {QStringLiteral("AB12"), "123456", "", false, true},
      {kCpf, "123456789", "SSP", true, false}, {kCpf, "", "", false, false},
      {kCnpj, "123456789", "", false, false},
  };
  for (const auto& c : cases) {
    ui.clear();
    // Accepted cases insert a row, and a second one for the same CPF would be refused as a
    // duplicate instead of being checked for its RG.
    TestDatabase::instance().empty({"cliente_precadastro"});
    whileShown(
        [&](Tcad_cliente_precadastro& f) {
          fillRequired(f);
          f.ie->setText(QString::fromLatin1(c.ie));
          f.orgao->setText(QString::fromLatin1(c.orgao));
          // Position -1 leaves the combo without a selection, which is the missing state.
          f.ufdoc->setCurrentIndex(c.ufdoc ? 24 : -1);
          f.salvar->click();
        },
        nullptr, c.cnpjcpf);
    EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{c.refused ? refusal : kSaved}) << c.cnpjcpf.toStdString() << c.ie;
  }
}

// Each model is tried twice, once with the crediário blank and once with the payment type blank.
// With "NF-e" the crediário is hidden, so leaving it blank still saves, but a blank payment type
// is refused; "NFc-e" is the reverse, and an empty model checks both.
TEST_F(PreRegistrationForm, TheInvoiceModelHidesTheCrediarioOrThePaymentTypeAndItsCheck) {
  const struct {
    const char* model;
    bool crediarioShown;
    bool paymentTypeShown;
  } cases[] = {{"NF-e", false, true}, {"NFc-e", true, false}, {"", true, true}};
  for (const auto& c : cases)
    for (const bool blankCrediario : {true, false}) {
      ui.clear();
      // Clears the setting along with the saved row, so that only the model of this case is on
      // file.
      TestDatabase::instance().empty({"cliente_precadastro", "mconfig"});
      insertConfig(testDb(), 164, QString::fromLatin1(c.model));
      whileShown([&](Tcad_cliente_precadastro& f) {
        // isHidden reports the widget's own state, whereas isVisible would also depend on whether
        // its parents are showing.
        EXPECT_EQ(!f.crediario->isHidden(), c.crediarioShown) << c.model;
        EXPECT_EQ(!f.tipopag->isHidden(), c.paymentTypeShown) << c.model;
        fillRequired(f);
        if (blankCrediario)
          f.tipocrediario->setCurrentIndex(-1);
        else
          f.tipopag->setCurrentIndex(0);  // the blank item
        f.salvar->click();
      });
      // The blanked field is refused only if it is on screen; otherwise the save must succeed.
      const bool checked = blankCrediario ? c.crediarioShown : c.paymentTypeShown;
      const QString refusal = blankCrediario ? QStringLiteral("Falta informar O tipo de crediario")
                                             : QStringLiteral("Falta informar O tipo de pagamento");
      EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{checked ? refusal : kSaved}) << c.model << blankCrediario;
    }
  // Hidden crediário terms are still written as the combos hold them.
  TestDatabase::instance().empty({"cliente_precadastro", "mconfig"});
  // The crediário stays at position 1 from fillRequired while it is hidden, and is expected in the
  // row as "2".
  insertConfig(testDb(), 164, QStringLiteral("NF-e"));
  whileShown([&](Tcad_cliente_precadastro& f) {
    fillRequired(f);
    f.salvar->click();
  });
  EXPECT_EQ(preRegistration(kCpf).value(QStringLiteral("tipocrediario")).toString(), QStringLiteral("2"));
}

TEST_F(PreRegistrationForm, TheDocumentsTheSettingsMakeMandatoryMustExistInTheStore) {
  // The entry set to "Não" asks for nothing: the last case saves with only the third document
  // filled.
  insertConfig(testDb(), 171, QStringLiteral("Não"));
  insertConfig(testDb(), 173, QStringLiteral("Sim"));
  insertRow(testDb(), QStringLiteral("documentos_controle"),
            {{QStringLiteral("id"), 42}, {QStringLiteral("descricao"), QStringLiteral("FATURAMENTO 2023")}});
  const struct {
    const char* doc3;
    const char* message;
  } cases[] = {{"", "Documento Faturamento ultimos 12 meses obrigatorio !! "},
               {"77", "Documento Faturamento ultimos 12 meses obrigatorio !! "},  // not in the store
               {"42", "Salvo com sucesso"}};
  // The form is opened as new for the same CPF each time without emptying the table, which works
  // because the first two cases must write nothing.
  for (const auto& c : cases) {
    ui.clear();
    whileShown([&](Tcad_cliente_precadastro& f) {
      fillRequired(f);
      // `docs` counts from 0 and the columns from 1, so docs[2] ends up in `doc3`.
      f.docs[2]->setText(QString::fromLatin1(c.doc3));
      f.salvar->click();
    });
    EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{QString::fromUtf8(c.message)}) << c.doc3;
  }
  const QSqlRecord saved = preRegistration(kCpf);
  EXPECT_EQ(saved.value(QStringLiteral("doc3")).toInt(), 42);
  EXPECT_EQ(saved.value(QStringLiteral("doc1")).toInt(), 0);  // an empty slot is stored as 0
}

TEST_F(PreRegistrationForm, ANewPreRegistrationIsWrittenWithItsLogAndItsDocumentsLinked) {
  insertRow(testDb(), QStringLiteral("documentos_controle"),
            {{QStringLiteral("id"), 7}, {QStringLiteral("descricao"), QStringLiteral("CONTRATO")}});
  insertRow(testDb(), QStringLiteral("documentos_controle"),
            {{QStringLiteral("id"), 8}, {QStringLiteral("descricao"), QStringLiteral("SERASA")}});
  // False is the expected answer here: a successful save closes the form.
  EXPECT_FALSE(whileShown([&](Tcad_cliente_precadastro& f) {
    fillRequired(f);
    f.limite->setText(QStringLiteral("1500,50"));
    // Longer than the column's share: of the 120 characters, 100 are expected back.
    f.endereco->setText(QString(120, QLatin1Char('R')));
    f.docs[0]->setText(QStringLiteral("7"));
    f.docs[5]->setText(QStringLiteral("8"));
    f.situacao->setText(QStringLiteral("Situação: ATIVA"));
    f.salvar->click();
  }));
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{kSaved});

  const QSqlRecord row = preRegistration(kCpf);
  EXPECT_EQ(row.value(QStringLiteral("rs")).toString(), QStringLiteral("MARIA DA SILVA"));
  EXPECT_DOUBLE_EQ(row.value(QStringLiteral("limite")).toDouble(), 1500.5);
  EXPECT_EQ(row.value(QStringLiteral("endereco")).toString(), QString(100, QLatin1Char('R')));
  EXPECT_EQ(row.value(QStringLiteral("status")).toString(), QStringLiteral("1"));
  // The test leaves the postal code untouched, and "0" is what an empty one is stored as.
  EXPECT_EQ(row.value(QStringLiteral("crt")).toString(), QStringLiteral("0"));
  EXPECT_EQ(row.value(QStringLiteral("cep")).toString(), QStringLiteral("0"));
  EXPECT_EQ(row.value(QStringLiteral("tipocrediario")).toString(), QStringLiteral("2"));
  EXPECT_EQ(row.value(QStringLiteral("diavencimento")).toString(), QStringLiteral("10"));
  EXPECT_EQ(row.value(QStringLiteral("formapagamento")).toString(), QStringLiteral("Boleto Bancario"));
  EXPECT_EQ(row.value(QStringLiteral("usuario")).toString(), windows().session().login.usuario);
  // The automatic limit stays NULL in a new row; the 1500.5 typed into the form goes to `limite`.
  EXPECT_TRUE(row.value(QStringLiteral("limiteauto")).isNull());

  SqlQuery log = testDb().prepare(QStringLiteral("SELECT documento, tipo, descricao FROM log_cliente"));
  log.exec();
  ASSERT_TRUE(log.next());
  EXPECT_EQ(log.value(QStringLiteral("documento")).toString(), kCpf);
  EXPECT_EQ(log.value(QStringLiteral("tipo")).toString(), QStringLiteral("Cadastro Pre-cadstro"));
  // The log entry joins the limit exactly as typed, decimal comma included, with the text of the
  // `situacao` label.
  EXPECT_EQ(log.value(QStringLiteral("descricao")).toString(), QStringLiteral("Limite sugerido:1500,50  -  Situação: ATIVA"));

  // Slots 1 to 5 are linked; the credit bureau report of slot 6 is not.
  SqlQuery links = testDb().prepare(QStringLiteral("SELECT id FROM documentos_controle WHERE vinculo = 'X'"));
  // Documents 7 and 8 were both named in the form, so finding 7 alone shows that the sixth slot
  // was passed over.
  links.exec();
  ASSERT_TRUE(links.next());
  EXPECT_EQ(links.value(QStringLiteral("id")).toInt(), 7);
  EXPECT_FALSE(links.next());

  // Saving the same CNPJ/CPF as new again is refused; so is an existing client's.
  ui.clear();
  whileShown([&](Tcad_cliente_precadastro& f) {
    fillRequired(f);
    f.salvar->click();
  });
  // This number is only in `cliente`, the CPF above only in `cliente_precadastro`: a new save has
  // to look in both tables.
  insertRow(testDb(), QStringLiteral("cliente"), {{QStringLiteral("cnpjcpf"), kCnpj}});
  whileShown(
      [&](Tcad_cliente_precadastro& f) {
        fillRequired(f);
        f.salvar->click();
      },
      nullptr, kCnpj);
  // Both refusals carry the same text, hence the list of two equal messages.
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList(2, QStringLiteral("CNPJ/CPF já ultilizado por outro usuario ")));
  EXPECT_EQ(count(QStringLiteral("cliente_precadastro")), 1);
}

// The stored row differs from a fresh one in every column the save must respect: another user as
// owner, a validation mark and an automatic limit. Only the name is edited, so any other change in
// the row would come from the save itself, apart from the status, which must go from "2" back to
// "1".
TEST_F(PreRegistrationForm, SavingAnExistingOneKeepsItsOwnerItsValidationAndItsLimitAndMakesItPending) {
  insertRow(testDb(), QStringLiteral("cliente_precadastro"),
            {{QStringLiteral("cnpjcpf"), kCpf}, {QStringLiteral("rs"), QStringLiteral("JOSE")},
             {QStringLiteral("fantasia"), QStringLiteral("JOSE")}, {QStringLiteral("status"), QStringLiteral("2")},
             {QStringLiteral("usuario"), QStringLiteral("OUTRO")}, {QStringLiteral("Validadoc"), QStringLiteral("X")},
             {QStringLiteral("limiteauto"), 700.0}, {QStringLiteral("limite"), 1250.75},
             {QStringLiteral("tipocrediario"), QStringLiteral("2")}, {QStringLiteral("diavencimento"), QStringLiteral("15")},
             {QStringLiteral("formapagamento"), QStringLiteral("Deposito")}, {QStringLiteral("cpais"), QStringLiteral("1058")},
             {QStringLiteral("cmun"), QStringLiteral("3550308")}, {QStringLiteral("email"), QStringLiteral("J@X.COM")},
             {QStringLiteral("contato"), QStringLiteral("JOSE")}, {QStringLiteral("tel"), QStringLiteral("1133334444")},
             {QStringLiteral("doc2"), 9}});
  const QSqlRecord stored = preRegistration(kCpf);
  whileShown(
      [&](Tcad_cliente_precadastro& f) {
        // This label holds the form's mode, "Novo" or "Alterar", and not the row's `status`
        // column.
        EXPECT_EQ(f.status->text(), QStringLiteral("Alterar"));
        // The limit is shown with a decimal comma and has to be read back the same way, or 1250.75
        // would not survive a save that never touched it.
        EXPECT_EQ(f.limite->text(), QStringLiteral("1250,75"));
        // The reverse of saving: the stored "2" selects position 1.
        EXPECT_EQ(f.tipocrediario->currentIndex(), 1);
        EXPECT_EQ(f.diavencimento->currentText(), QStringLiteral("15"));
        EXPECT_EQ(f.tipopag->currentText(), QStringLiteral("Deposito"));
        EXPECT_EQ(f.docs[1]->text(), QStringLiteral("9"));
        f.nome->setText(QStringLiteral(" JOSE SOUZA "));
        f.salvar->click();
      },
      &stored);
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{kSaved});
  const QSqlRecord row = preRegistration(kCpf);
  EXPECT_EQ(row.value(QStringLiteral("rs")).toString(), QStringLiteral(" JOSE SOUZA "));  // untrimmed on update
  EXPECT_EQ(row.value(QStringLiteral("status")).toString(), QStringLiteral("1"));
  EXPECT_EQ(row.value(QStringLiteral("usuario")).toString(), QStringLiteral("OUTRO"));
  EXPECT_EQ(row.value(QStringLiteral("Validadoc")).toString(), QStringLiteral("X"));
  EXPECT_DOUBLE_EQ(row.value(QStringLiteral("limiteauto")).toDouble(), 700.0);
  EXPECT_DOUBLE_EQ(row.value(QStringLiteral("limite")).toDouble(), 1250.75);
  EXPECT_EQ(row.value(QStringLiteral("doc2")).toInt(), 9);
  SqlQuery log = testDb().prepare(QStringLiteral("SELECT tipo FROM log_cliente"));
  log.exec();
  ASSERT_TRUE(log.next());
  EXPECT_EQ(log.value(QStringLiteral("tipo")).toString(), QStringLiteral("Atualiza Pre-cadastro"));
}

// The mark of a linked document fails as often as `failures` says, then works.
class FailingLinkMarks {
public:
  // Creates a counter and a trigger that uses it up. A transactional table would get its old count
  // back when the refused statement is undone, and the trigger would then refuse every retry.
  explicit FailingLinkMarks(int failures) {
    run(QStringLiteral("CREATE TABLE link_failures (n INT) ENGINE=MyISAM"));  // survives the failed statement
    // A cluster does not copy MyISAM rows to other nodes: the count lives where the module writes.
    QSqlDatabase node = QSqlDatabase::contains(QStringLiteral("module_node"))
                            ? QSqlDatabase::database(QStringLiteral("module_node"))
                            : TestDatabase::instance().openConnectionOn(QStringLiteral("module_node"), moduleServer());
    // The connection is kept under its name, so a second instance in the same run finds it open.
    QSqlQuery insert(node);
    EXPECT_TRUE(insert.exec(QStringLiteral("INSERT INTO link_failures VALUES (%1)").arg(failures)))
        << insert.lastError().text().toStdString();
    // With a count of 1, the first update lowers it to 0 and is refused, and the next one finds 0
    // and passes.
    run(QStringLiteral("CREATE TRIGGER link_refused BEFORE UPDATE ON documentos_controle FOR EACH ROW BEGIN"
                       " IF (SELECT n FROM link_failures) > 0 THEN UPDATE link_failures SET n = n - 1;"
                       " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'link refused'; END IF; END"));
  }
  // Both names are fixed, so they must be dropped before another instance can be created.
  ~FailingLinkMarks() {
    run(QStringLiteral("DROP TRIGGER link_refused"));
    run(QStringLiteral("DROP TABLE link_failures"));
  }
};

// The first half fails the mark once: one wait of 5000 milliseconds, then the save completes. The
// second half fails it twice: the error is reported and the form stays open, but the inserted row
// and its log entry remain.
TEST_F(PreRegistrationForm, AFailedLinkMarkIsTriedOnceMoreAfterFiveSecondsAndASecondFailureKeepsTheRow) {
  insertRow(testDb(), QStringLiteral("documentos_controle"),
            {{QStringLiteral("id"), 7}, {QStringLiteral("descricao"), QStringLiteral("CONTRATO")}});
  const auto save = [&](Tcad_cliente_precadastro& f) {
    fillRequired(f);
    f.docs[0]->setText(QStringLiteral("7"));
    f.salvar->click();
  };
  {
    // The inner scope removes the trigger before the checks and before the next instance needs the
    // same names.
    const FailingLinkMarks once(1);
    EXPECT_FALSE(whileShown(save));
  }
  std::vector<int> waits;
  // Every recorded wait is collected, so an additional retry would show up as a second entry.
  for (const UiEvent& event : ui.events())
    if (event.kind == UiEvent::Kind::Wait)
      waits.push_back(event.milliseconds);
  EXPECT_EQ(waits, std::vector<int>{5000});
  EXPECT_EQ(ui.events().back().text, kSaved);
  EXPECT_EQ(count(QStringLiteral("documentos_controle WHERE vinculo = 'X'")), 1);

  // The CPF has to be free again, or the second save would be refused as a duplicate before it
  // reached the link.
  TestDatabase::instance().empty({"cliente_precadastro", "log_cliente"});
  // Takes off the mark left by the first half, so that the document needs marking again.
  run(QStringLiteral("UPDATE documentos_controle SET vinculo = ''"));
  ui.clear();
  // Declared outside the scope because it is checked after the trigger has gone.
  bool stillOpen = false;
  {
    const FailingLinkMarks twice(2);
    stillOpen = whileShown(save);
  }
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{});
  EXPECT_EQ(ui.texts(UiEvent::Kind::Error).size(), 1);
  EXPECT_EQ(count(QStringLiteral("cliente_precadastro")), 1);
  EXPECT_EQ(count(QStringLiteral("log_cliente")), 1);

  // The row is written: saving once more updates it instead of refusing a duplicate.
  ui.clear();
  // The form was closed by whileShown but keeps its fields and its mode. Having inserted the row,
  // it now stands at "Alterar", and the click below saves it from there without opening it again.
  EXPECT_EQ(form().status->text(), QStringLiteral("Alterar"));
  form().salvar->click();
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{kSaved});
  EXPECT_EQ(count(QStringLiteral("cliente_precadastro")), 1);
}

// The row and its log entry stand or fall together: when the log is refused, the insert must not
// remain. The form therefore stays in the mode "Novo", and the same save then inserts both.
TEST_F(PreRegistrationForm, AnInsertWhoseLogRowFailsLeavesNoRowSoTheNextSaveInsertsIt) {
  run(QStringLiteral("CREATE TRIGGER log_refused BEFORE INSERT ON log_cliente FOR EACH ROW"
                     " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'log refused'"));
  const auto save = [&](Tcad_cliente_precadastro& f) {
    fillRequired(f);
    f.salvar->click();
  };
  EXPECT_TRUE(whileShown(save));
  // Removed before the checks, since a trigger left behind would refuse the log rows of the second
  // save below and of later tests.
  run(QStringLiteral("DROP TRIGGER log_refused"));
  EXPECT_EQ(ui.texts(UiEvent::Kind::Error).size(), 1);
  EXPECT_EQ(count(QStringLiteral("cliente_precadastro")), 0);
  EXPECT_EQ(form().status->text(), QStringLiteral("Novo"));

  ui.clear();
  EXPECT_FALSE(whileShown(save));
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{kSaved});
  EXPECT_EQ(count(QStringLiteral("cliente_precadastro")), 1);
  EXPECT_EQ(count(QStringLiteral("log_cliente")), 1);
}

// Clicking a slot's button opens the document manager on top of the form, so its handler runs
// inside that of whileShown. The description must name the client's number and the document that
// belongs to the slot.
TEST_F(PreRegistrationForm, NovoDocAsksTheDocumentManagerForTheSlotsDocument) {
  openModule(QStringLiteral("13241450"));
  // Slots count from 0, which is why position 8 asks for "Documento 9 ". The runs of blanks differ
  // between the slots and are compared exactly.
  const std::pair<std::size_t, const char*> cases[] = {
      {0, "Documento pre-cadastro cliente: 11222333000181 Contrato Social"},
      {1, "Documento pre-cadastro cliente: 11222333000181  Alteração Contratual"},
      {5, "Documento pre-cadastro cliente: 11222333000181   Pesquisa Serasa"},
      {8, "Documento pre-cadastro cliente: 11222333000181   Documento 9 "},
  };
  for (const auto& [slot, description] : cases) {
    QString asked;
    ui.onShow(QStringLiteral("Tcad_pattipoobjeto"), [&](QDialog& manager) {
      // The cast holds because this handler is registered under the name of that very class.
      asked = static_cast<Tcad_pattipoobjeto&>(manager).descricao->text();
      return 0;
    });
    whileShown([&](Tcad_cliente_precadastro& f) { f.docNewButtons[slot]->click(); }, nullptr, kCnpj);
    EXPECT_EQ(asked, QString::fromUtf8(description).toUpper()) << slot;  // the manager's edit is upper case
    EXPECT_TRUE(form().docs[slot]->text().isEmpty()) << slot;  // nothing saved, nothing filled in
  }
}

}  // namespace
