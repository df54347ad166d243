/*
 * Drives the client pre-registration windows through their real widgets against a test database,
 * then compares recorded dialogs, grid contents and table rows with exact expectations. The
 * fixture empties the tables, opens the list in a session with chosen permission codes and scripts
 * the modal dialogs, so handlers and answers have to be queued before the click that needs them. A
 * pending row (status 1) passes through document validation, limit authorisation and registration,
 * which creates the client and turns the row to status 2. The tests follow that path in order,
 * with the refusals, deletion and a failed write beside it. Window, database and session user are
 * shared state, so the order of setup calls matters.
 */
#include "clients/autolimite.h"
#include "clients/cad_cliente_precadastro.h"
#include "clients/cliente_precadastro.h"
#include "clients/complementocli.h"
#include "orders/cadastro.h"
#include "orders/principal.h"
#include "shared/core/permission_codes.h"
#include "shared/ui/data_grid.h"
#include "shared/ui/formatted_query_model.h"
#include "shared/ui/lookup/pesquisacliente.h"
#include "shared/ui/window_registry.h"
#include "tests/support/fixtures.h"
#include "tests/support/module_fixture.h"
#include "tests/support/services.h"
#include "tests/support/test_database.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>

namespace {

// Reads the narrow literals of the case tables as UTF-8, which keeps accented text and object
// names comparable with what the widgets hold.
QString str(const char* text) { return QString::fromUtf8(text); }

// Builds the permission string by writing the numbers one after another with no separator,
// beginning with the module's own code. codes({}) is therefore a session that may open the module
// but holds none of the special permissions.
QString codes(std::initializer_list<int> granted) {
  QString text = QString::number(permission::kModuleUse);
  for (int code : granted)
    text += QString::number(code);
  return text;
}

// Serves both as the usuario of pre-registered rows and as the session user, which is how the
// tests tell a representative's own rows from those of kOtherRep.
const QString kRep = QStringLiteral("30681259000106");
const QString kOtherRep = QStringLiteral("95169806000114");
const QString kClient = QStringLiteral("11222333000181");
// These texts are compared character for character, so the space before the exclamation mark is
// part of the expectation.
const QString kNoPermission = QStringLiteral("Você não tem Permissão !");
const QString kAlreadyRegistered = QStringLiteral("Cliente já cadastrado");
const QString kMissingLimit = QStringLiteral("Falta Informar o Limite autorizado !!");

class PreRegistrations : public ModuleFixture {
protected:
  // The fixed time is what the log assertions rely on: 10:20:30 on 15 July 2024 appears in the
  // expected data column.
  PreRegistrations() : ModuleFixture(QDateTime(QDate(2024, 7, 15), QTime(10, 20, 30))) {}

  // The base setup runs before the tables are emptied. Tests compare whole tables and absolute
  // counts, so a row left by an earlier test would make them fail.
  void SetUp() override {
    ModuleFixture::SetUp();
    TestDatabase::instance().empty({"cliente", "cliente_precadastro", "ligafornecedorcli", "log_cliente", "log"});
  }

  // Fetches the window from the registry at each call instead of keeping a reference. It is static
  // so that the static helpers below can use it too.
  static Tcliente_precadastro& list() { return windows().get<Tcliente_precadastro>(); }

  // The list as its window shows it, in a session with these codes, pending rows or
  // registered ones.
  Tcliente_precadastro& openList(const QString& permi, bool registered = false, const QString& tipo = QString()) {
    openModule(permi, tipo);
    // The choice is made before the window is shown, so that the first load already follows it.
    // Changed afterwards, it has no effect on the rows until atualizar is clicked.
    list().Cadastrados->setChecked(registered);
    list().Pre_Cadastro->setChecked(!registered);
    list().show();
    // Pending events from the showing are handled first, and only then is the record cleared, so
    // tests can compare the complete list of events caused by their own clicks.
    QApplication::processEvents();
    ui.clear();
    return list();
  }

  // A pending pre-registration entered by kRep, documents validated and limit authorised.
  static void addPreRegistration(const QString& cnpjcpf, const Row& overrides = {}) {
    // The defaults describe a row that is ready to be registered, and a test overrides just the
    // columns that should hold it back. The requested limit 99999 and the authorised 5000 differ
    // on purpose in value, so a mix-up of the two shows.
    insertRow(testDb(), QStringLiteral("cliente_precadastro"),
              merged({{QStringLiteral("cnpjcpf"), cnpjcpf},
                      {QStringLiteral("rs"), QStringLiteral("ALFA RACOES LTDA")},
                      {QStringLiteral("fantasia"), QStringLiteral("ALFA")},
                      {QStringLiteral("status"), QStringLiteral("1")},
                      {QStringLiteral("Validadoc"), QStringLiteral("X")},
                      {QStringLiteral("limite"), 99999.0},
                      {QStringLiteral("limiteauto"), 5000.0},
                      {QStringLiteral("usuario"), kRep}},
                     overrides));
  }

  // The limit of 10 differs from both limits of addPreRegistration, so a test can tell whether an
  // existing client was overwritten.
  static void addClient(const QString& cnpjcpf, const QString& rs) {
    insertRow(testDb(), QStringLiteral("cliente"),
              {{QStringLiteral("cnpjcpf"), cnpjcpf}, {QStringLiteral("rs"), rs}, {QStringLiteral("limite"), 10.0}});
  }

  // The column of every row of the table whose `key` column holds the value, in storage order.
  static QStringList column(const char* table, const char* key, const QString& value, const char* wanted) {
    // Table and column names cannot be bound as parameters, so they are placed in the text and
    // must come from literals in the tests. The value is bound.
    SqlQuery q = testDb().prepare(
        QStringLiteral("SELECT %1 AS v FROM %2 WHERE %3 = :k").arg(str(wanted), str(table), str(key)));
    q.bind(QStringLiteral("k"), value).exec();
    QStringList values;
    while (q.next())
      values << q.value(QStringLiteral("v")).toString();
    return values;
  }

  static int count(const char* table) {
    // COUNT returns one row even for an empty table, so the single next() always has a row to
    // stand on and an empty table gives 0.
    SqlQuery q = testDb().prepare(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(str(table)));
    q.exec().next();
    return q.value(QStringLiteral("n")).toInt();
  }

  // Each row of the table as "column=value" joined by "|", in storage order.
  static QStringList rows(const char* table, std::initializer_list<const char*> columns) {
    // Selects all columns and picks the wanted ones by name, so the output follows the caller's
    // order and not the table's. A link row asked for forne and cli reads
    // "forne=30681259000106|cli=11222333000181".
    SqlQuery q = testDb().prepare(QStringLiteral("SELECT * FROM %1").arg(str(table)));
    q.exec();
    QStringList result;
    while (q.next()) {
      QStringList parts;
      for (const char* c : columns)
        parts << str(c) + u'=' + q.value(str(c)).toString();
      result << parts.join(u'|');
    }
    return result;
  }

  // The list's cnpjcpf column, in grid order.
  static QStringList listed() {
    QStringList keys;
    // The column is looked up by name, so the helper does not depend on the column order of the
    // list. The keys come from the loaded model and not from the table, so a list that was not
    // refreshed still shows its old rows.
    const int key = list().selecao->record().indexOf(QStringLiteral("cnpjcpf"));
    for (int row = 0; row < list().selecao->rowCount(); ++row)
      keys << list().selecao->index(row, key).data().toString();
    return keys;
  }

  // The four indicators spre, sdoc, slimite, scad: G green, W white.
  static QString lights() {
    // The order of this array is the order of the letters: in "GWGW" the second letter is sdoc and
    // the fourth is scad.
    QString shown;
    for (QFrame* shape : {list().spre, list().sdoc, list().slimite, list().scad}) {
      const QColor colour = shape->palette().color(QPalette::Window);
      // Compares exact colours. Qt::green is (0, 255, 0) and would give "?", so a wrong shade
      // fails the comparison instead of passing as green.
      shown += colour == QColor(0, 128, 0) ? u'G' : colour == QColor(Qt::white) ? u'W' : u'?';
    }
    return shown;
  }

  static void clickRow(int row) {
    // visualRect answers in viewport coordinates, so the click must go to the viewport and not to
    // the grid itself. The row has to exist, since an invalid index has no rectangle to click.
    const QRect cell = list().DBGrid1->visualRect(list().selecao->index(row, 0));
    QTest::mouseClick(list().DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
  }

  // Answers each showing of the CNPJ/CPF dialog with the next text typed and "OK", or with
  // "Voltar" once the texts run out; records what the edit held on showing.
  void typeNewKeys(std::deque<QString> typed, QStringList* heldOnShowing = nullptr) {
    // The handler owns its copy of the texts and is mutable, so each showing uses up one of them.
    // heldOnShowing is only a pointer: the caller's list must live until the last showing.
    ui.onShow(QStringLiteral("TComplementocli"), [typed, heldOnShowing](QDialog& shown) mutable {
      auto& dialog = static_cast<TComplementocli&>(shown);
      dialog.show();
      if (heldOnShowing)
        *heldOnShowing << dialog.login->text();
      // Running out of texts presses Button2, which ends a dialog that is asked for again and
      // again. An empty deque therefore means giving up at the first showing.
      if (typed.empty()) {
        dialog.Button2->click();
        return int(QDialog::Rejected);
      }
      dialog.login->setText(typed.front());
      typed.pop_front();
      // Button1 runs the dialog's own check, and the handler passes on the result the dialog
      // reached, so acceptance is never decided here.
      dialog.Button1->click();
      return dialog.result();
    });
  }

  // Records the form's cnpjcpf, status and limite when it is shown; closes it.
  void recordForm(QStringList& shown, const std::function<void()>& onSave = {}) {
    // The list is captured by reference and must outlive the click that opens the form. It stays
    // empty if the form never opens, which is how tests check that a refusal stopped before it.
    ui.onShow(QStringLiteral("Tcad_cliente_precadastro"), [&shown, onSave](QDialog& w) {
      auto& form = static_cast<Tcad_cliente_precadastro&>(w);
      shown << form.cnpjcpf->text() << form.status->text() << form.limite->text() << form.nome->text();
      // Runs while the form still counts as open, so a row written here is in the table before the
      // calling window goes on to its refresh.
      if (onSave)
        onSave();
      return int(QDialog::Rejected);
    });
  }
};

// Length decides how the typed text is treated, and the cases sit on the borders: 5 characters
// stay unchecked, 6 are padded to a CPF, 12 to a CNPJ, and 15 are cut to 14. A refusal leaves the
// padded text in the edit and the dialog open.
TEST_F(PreRegistrations, DialogPadsOrCutsAndChecksTheCnpjOrCpf) {
  openModule(codes({}));
  TComplementocli& dialog = windows().get<TComplementocli>();
  // Worked check for 00000100064: the single 1 has weight 5, and 50 mod 11 gives the first check
  // digit 6. Then 1 times 6 plus 6 times 2 is 18, and 180 mod 11 gives 4, so the key ends in 64
  // and 00000100000 is refused.
  const struct {
    const char* typed;
    const char* held;     // the edit's text afterwards
    const char* refusal;  // nullptr: accepted and closed
  } cases[] = {
      {"12345", "12345", nullptr},                  // a foreign client's code, unchecked
      {"1", "1", nullptr},
      {"100064", "00000100064", nullptr},           // 6 characters: a CPF padded to 11
      {"100000", "00000100000", "CPF invalido !"},
      {"11144477735", "11144477735", nullptr},
      {"11144477736", "11144477736", "CPF invalido !"},
      {"11111111111", "11111111111", nullptr},      // the CPF check lets equal digits pass
      {"191000000035", "00191000000035", nullptr},  // 12 characters: a CNPJ padded to 14
      {"191000000036", "00191000000036", "cnpj invalido !"},
      {"112223330001819", "11222333000181", nullptr},  // cut to its first 14
      {"11111111111111", "11111111111111", "cnpj invalido !"},
      {"", "", "CNPJ/CPF e branco invalido"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ui.clear();
    dialog.show();
    // The same dialog object is shown for each case, so a mark left from the case before would
    // look like an acceptance.
    EXPECT_FALSE(dialog.flg->isChecked());
    dialog.login->setText(str(c.typed));
    dialog.Button1->click();
    EXPECT_EQ(dialog.login->text(), str(c.held));
    // flg carries the answer: it is checked exactly when the key was accepted, and the dialog then
    // closes.
    EXPECT_EQ(dialog.flg->isChecked(), c.refusal == nullptr);
    EXPECT_EQ(dialog.isVisible(), c.refusal != nullptr);
    EXPECT_EQ(ui.texts(UiEvent::Kind::Message), c.refusal ? QStringList{str(c.refusal)} : QStringList{});
    // After an accepted key the dialog is already hidden, yet click() still works on a hidden
    // button. That shows Button2 takes back an earlier acceptance as well.
    dialog.Button2->click();  // "Voltar" declines
    EXPECT_FALSE(dialog.flg->isChecked());
    EXPECT_FALSE(dialog.isVisible());
  }

  // A comma is typed but is no CPF digit: the check's error is shown and the dialog stays.
  ui.clear();
  dialog.show();
  dialog.login->setText(QStringLiteral("1234,567"));
  dialog.Button1->click();
  // The failure arrives as an Error event and not as one of the refusal messages, so it is counted
  // under its own kind.
  EXPECT_EQ(ui.texts(UiEvent::Kind::Error).size(), 1);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(dialog.flg->isChecked());
  dialog.Button2->click();
}

TEST_F(PreRegistrations, DialogTakesFifteenDigitsAndCommas) {
  openModule(codes({}));
  TComplementocli& dialog = windows().get<TComplementocli>();
  dialog.show();
  dialog.login->clear();
  // The text is typed key by key because setText does not pass through the handling of key
  // presses, which is what drops letters, hyphens, dots, spaces and slashes here.
  QTest::keyClicks(dialog.login, QStringLiteral("12a3,4-5.6 7/"));
  EXPECT_EQ(dialog.login->text(), QStringLiteral("123,4567"));
  QTest::keyClick(dialog.login, Qt::Key_Backspace);
  EXPECT_EQ(dialog.login->text(), QStringLiteral("123,456"));
  // The edit holds 7 characters at this point, so 8 of the 13 nines fit before the limit of 15 is
  // reached.
  QTest::keyClicks(dialog.login, QStringLiteral("9999999999999"));
  EXPECT_EQ(dialog.login->text(), QStringLiteral("123,45699999999"));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Complementocli"));
  // The mark is state for the calling code and is not shown to the user. The window also has no
  // close button, which leaves the dialog's own buttons as the visible ways out.
  EXPECT_TRUE(dialog.flg->isHidden());
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
  dialog.Button2->click();
}

TEST_F(PreRegistrations, NovoOpensTheFormForANewKeyAndRefreshes) {
  openList(codes({}));
  QStringList form;
  // The form's save is stood in for by the row it would write.
  recordForm(form, [] { addPreRegistration(QStringLiteral("00191000000035")); });
  typeNewKeys({QStringLiteral("191000000035")});
  // The click returns only after both dialogs have been answered by their handlers, so the
  // expectations below see the finished sequence.
  list().Novo->click();
  // The form receives the key as the dialog padded it, 14 digits from the 12 typed, along with the
  // state "Novo", a starting limit of 99999 and an empty name.
  EXPECT_EQ(form, (QStringList{"00191000000035", "Novo", "99999", ""}));
  EXPECT_EQ(ui.texts(UiEvent::Kind::ShowModal), (QStringList{"TComplementocli", "Tcad_cliente_precadastro"}));
  // The row was written while the form was open and nobody clicked atualizar, so finding it here
  // proves that Novo refreshes the list itself.
  EXPECT_EQ(listed(), QStringList{QStringLiteral("00191000000035")});

  // Given up in the dialog: nothing else is shown.
  ui.clear();
  typeNewKeys({});
  list().Novo->click();
  EXPECT_EQ(ui.texts(UiEvent::Kind::ShowModal), QStringList{QStringLiteral("TComplementocli")});
}

// A key already in use, as a client or as a pre-registration, leads to a question: No ends the
// attempt, Yes shows the dialog again. The form opens only for a key found in neither table.
TEST_F(PreRegistrations, NovoAsksAgainForAKeyThatExists) {
  addClient(kClient, QStringLiteral("CLIENTE"));
  addPreRegistration(QStringLiteral("11144477735"));
  openList(codes({}));
  const QString aClient = QStringLiteral("CNPJ/CPF já existe no cadastro de cliente, deseja tentar outro?");
  const QString aPreRegistration = QStringLiteral("CNPJ/CPF já existe no pré-cadastro de cliente, deseja tentar outro?");
  // In the third case 11144477735 is refused as a pre-registration and the answer is Yes. The
  // second showing still holds that key, 100064 replaces it, and the form opens with 00000100064.
  // In the first case the texts run out at the second showing, so no form appears.
  const struct {
    const char* what;
    std::deque<QString> typed;
    std::vector<bool> answers;
    QStringList questions;
    QStringList heldOnShowing;  // after the first showing
    QStringList form;
  } cases[] = {
      {"a client, Yes, then given up", {kClient}, {true}, {aClient}, {kClient}, {}},
      {"a client, No", {kClient}, {false}, {aClient}, {}, {}},
      {"a pre-registration, Yes, then a new key",
       {QStringLiteral("11144477735"), QStringLiteral("100064")},
       {true},
       {aPreRegistration},
       {QStringLiteral("11144477735")},
       {QStringLiteral("00000100064"), QStringLiteral("Novo"), QStringLiteral("99999"), QString()}},
      {"a pre-registration, No", {QStringLiteral("11144477735")}, {false}, {aPreRegistration}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui.clear();
    // The dialog keeps its text between showings, so it is emptied to start the cases alike.
    windows().get<TComplementocli>().login->clear();
    for (bool yes : c.answers)
      ui.answerQuestion(yes);
    QStringList held;
    typeNewKeys(c.typed, &held);
    QStringList form;
    recordForm(form);
    list().Novo->click();
    EXPECT_EQ(ui.texts(UiEvent::Kind::Question), c.questions);
    for (const UiEvent& e : ui.events()) {
      if (e.kind == UiEvent::Kind::Question) {
        EXPECT_EQ(e.title, QStringLiteral("Pergunta"));
      }
    }
    // The first entry is what the edit held before anything was typed, so it is skipped. When the
    // dialog was shown only once, nothing remains and the expected list is empty.
    EXPECT_EQ(held.mid(1), c.heldOnShowing);  // the dialog shows again with the text kept
    EXPECT_EQ(form, c.form);
  }
}

// The dialog itself accepts a short code such as 12345. The permission is checked afterwards by
// the list, so without it the message appears and the form stays closed.
TEST_F(PreRegistrations, AForeignClientsCodeNeedsItsPermission) {
  const struct {
    QString permi;
    QStringList messages;
    QStringList form;
  } cases[] = {
      {codes({}), {QStringLiteral("Você não tem Permissão, Cliente internacional !")}, {}},
      {codes({permission::kForeignClient}), {}, {"12345", "Novo", "99999", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.permi.toStdString());
    // Permissions belong to the session, so the list is opened anew for each case. This also
    // clears the events of the case before.
    openList(c.permi);
    typeNewKeys({QStringLiteral("12345")});
    QStringList form;
    recordForm(form);
    list().Novo->click();
    EXPECT_EQ(ui.texts(UiEvent::Kind::Message), c.messages);
    EXPECT_EQ(form, c.form);
  }
}

TEST_F(PreRegistrations, EditarOpensTheCurrentRowAndRefreshes) {
  addPreRegistration(QStringLiteral("11144477735"), {{QStringLiteral("rs"), QStringLiteral("BETA")}});
  addPreRegistration(kClient, {{QStringLiteral("rs"), QStringLiteral("ALFA")}, {QStringLiteral("limite"), 1234.5}});
  openList(codes({}));
  // The rows were inserted in the opposite order, so this shows the sorting by rs. It also makes
  // kClient the first row, the one Editar acts on with nothing clicked.
  EXPECT_EQ(listed(), (QStringList{kClient, "11144477735"}));  // by rs
  QStringList form;
  // Renaming ALFA to GAMA moves the row behind BETA, so the changed order at the end can only come
  // from a reload.
  recordForm(form, [] {
    testDb().prepare(QStringLiteral("UPDATE cliente_precadastro SET rs = 'GAMA' WHERE cnpjcpf = :c"))
        .bind(QStringLiteral("c"), kClient)
        .exec();
  });
  list().Editar->click();
  EXPECT_EQ(form, (QStringList{kClient, "Alterar", "1234,5", "ALFA"}));
  EXPECT_EQ(listed(), (QStringList{"11144477735", kClient}));
}

// Three pending rows carry the names C, A and B, one of them from another representative, and a
// fourth is registered. The expected lists thus check status, owner and order together.
TEST_F(PreRegistrations, TheListShowsTheChosenStatusAndARepresentativeOnlyHisOwn) {
  addPreRegistration(QStringLiteral("11144477735"), {{QStringLiteral("rs"), QStringLiteral("C")}});
  addPreRegistration(kClient, {{QStringLiteral("rs"), QStringLiteral("A")}, {QStringLiteral("usuario"), kOtherRep}});
  addPreRegistration(QStringLiteral("00191000000035"), {{QStringLiteral("rs"), QStringLiteral("B")}});
  addPreRegistration(QStringLiteral("00000100064"), {{QStringLiteral("status"), QStringLiteral("2")}});

  // The main window's button opens the list modally and maximised.
  openModule(codes({}));
  QStringList shown;
  // The handler takes the place of the modal loop, so it shows the window itself. The rows are
  // copied out before the window closes.
  ui.onShow(QStringLiteral("Tcliente_precadastro"), [&](QDialog& w) {
    w.show();
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(static_cast<Tcliente_precadastro&>(w).ribbon->tabText(
                  static_cast<Tcliente_precadastro&>(w).ribbon->currentIndex()),
              QStringLiteral("Ação"));
    shown = listed();
    w.close();
    return int(QDialog::Rejected);
  });
  windows().get<TPrincipal>().BitBtn11->click();
  EXPECT_EQ(ui.texts(UiEvent::Kind::ShowModal), QStringList{QStringLiteral("Tcliente_precadastro")});
  EXPECT_EQ(shown, (QStringList{kClient, "00191000000035", "11144477735"}));
  // The list has as many columns as the table itself.
  EXPECT_EQ(list().selecao->record().count(), testDb().connection().record(QStringLiteral("cliente_precadastro")).count());

  // The choice acts through the next refresh only.
  list().Cadastrados->click();
  EXPECT_EQ(listed().size(), 3);
  list().atualizar->click();
  EXPECT_EQ(listed(), QStringList{QStringLiteral("00000100064")});

  // The representative's own session.
  sessionUser = kRep;
  openList(codes({}), false, kRep);
  EXPECT_EQ(listed(), (QStringList{"00191000000035", "11144477735"}));
}

TEST_F(PreRegistrations, TheIndicatorsFollowTheCurrentRow) {
  // An authorised limit of 0 counts as none, and so does the NULL of the registered row below:
  // slimite is white for both.
  addPreRegistration(kClient, {{QStringLiteral("rs"), QStringLiteral("A")}, {QStringLiteral("limiteauto"), 0.0}});
  addPreRegistration(QStringLiteral("11144477735"),
                     {{QStringLiteral("rs"), QStringLiteral("B")}, {QStringLiteral("Validadoc"), QString()}});
  addPreRegistration(QStringLiteral("00191000000035"),
                     {{QStringLiteral("status"), QStringLiteral("2")}, {QStringLiteral("limiteauto"), QVariant()}});
  openList(codes({}));
  EXPECT_EQ(lights(), QStringLiteral("GGWW"));  // the first row, after the refresh
  clickRow(1);
  // This row has a limit but no validated documents, so slimite is green while sdoc is white. The
  // indicators are read from the row independently and not as steps that build on each other.
  EXPECT_EQ(lights(), QStringLiteral("GWGW"));
  clickRow(0);
  EXPECT_EQ(lights(), QStringLiteral("GGWW"));
  QTest::keyClick(list().DBGrid1, Qt::Key_Down);  // a key paints spre the other way round
  EXPECT_EQ(lights(), QStringLiteral("WWGW"));

  list().Cadastrados->setChecked(true);
  list().atualizar->click();
  // scad turns green for a registered row, although this one has no authorised limit.
  EXPECT_EQ(lights(), QStringLiteral("GGWG"));

  // The rows are removed behind the open window, so the list keeps them until atualizar is
  // clicked.
  TestDatabase::instance().empty({"cliente_precadastro"});
  list().atualizar->click();
  EXPECT_EQ(lights(), QStringLiteral("WWWW"));
  QTest::keyClick(list().DBGrid1, Qt::Key_Down);
  EXPECT_EQ(lights(), QStringLiteral("GWWW"));
}

// When several conditions fail at once, the message shows which is tested first. Missing documents
// are reported ahead of a missing permission for the limit, and a missing limit is reported ahead
// of the registered status on creation.
TEST_F(PreRegistrations, StagesRefuseInTheirOrderAndWriteNothing) {
  // Cases that use this string hold every code the stages ask for, so their refusal must come from
  // the state of the row.
  const QString all = codes({permission::kValidateDocumentation, permission::kAuthoriseCreditLimit,
                             permission::kRegisterClient});
  const struct {
    const char* what;
    Row row;
    bool registeredList;
    QString permi;
    const char* button;
    QString message;
  } cases[] = {
      {"documentation of a registered row", {{QStringLiteral("status"), QStringLiteral("2")}}, true, all, "BitBtn3",
       kAlreadyRegistered},
      {"documentation without its code", {{QStringLiteral("Validadoc"), QString()}}, false,
       codes({permission::kAuthoriseCreditLimit, permission::kRegisterClient}), "BitBtn3", kNoPermission},
      {"limit of a registered row", {{QStringLiteral("status"), QStringLiteral("2")}}, true, all, "BitBtn2",
       kAlreadyRegistered},
      {"limit before the documentation", {{QStringLiteral("Validadoc"), QString()}}, false, codes({}), "BitBtn2",
       QStringLiteral("Documentos não validados !!")},
      {"limit without its code", {}, false,
       codes({permission::kValidateDocumentation, permission::kRegisterClient}), "BitBtn2", kNoPermission},
      {"creation before the limit", {{QStringLiteral("limiteauto"), QVariant()}}, false, all, "BitBtn1", kMissingLimit},
      {"creation of a registered row without a limit",
       {{QStringLiteral("status"), QStringLiteral("2")}, {QStringLiteral("limiteauto"), 0.0}}, true, all, "BitBtn1",
       kMissingLimit},
      {"creation of a registered row", {{QStringLiteral("status"), QStringLiteral("2")}}, true, all, "BitBtn1",
       kAlreadyRegistered},
      {"creation without its code", {}, false,
       codes({permission::kValidateDocumentation, permission::kAuthoriseCreditLimit}), "BitBtn1", kNoPermission},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The table holds just the row of the current case, which makes it the current row of the list
    // without a click.
    TestDatabase::instance().empty({"cliente_precadastro"});
    addPreRegistration(kClient, c.row);
    const QStringList before = rows("cliente_precadastro", {"status", "Validadoc", "limiteauto"});
    openList(c.permi, c.registeredList);
    // The button is found by its object name, so renaming a button in the window breaks this
    // lookup and not the compilation.
    list().findChild<QPushButton*>(str(c.button))->click();
    EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{c.message});
    EXPECT_EQ(ui.texts(UiEvent::Kind::ShowModal), QStringList{});
    EXPECT_EQ(rows("cliente_precadastro", {"status", "Validadoc", "limiteauto"}), before);
    // Counts cannot be negative, so a sum of 0 means that each of the four tables is empty.
    EXPECT_EQ(count("cliente") + count("log_cliente") + count("log") + count("ligafornecedorcli"), 0);
  }
}

TEST_F(PreRegistrations, DocumentationIsValidatedOnConfirmation) {
  // Two rows share the key, one pending and one registered. Only the pending one is listed, yet
  // both end up marked because the update goes by key. The log still receives a single entry.
  addPreRegistration(kClient, {{QStringLiteral("Validadoc"), QString()}});
  addPreRegistration(kClient, {{QStringLiteral("Validadoc"), QString()}, {QStringLiteral("status"), QStringLiteral("2")}});
  openList(codes({permission::kValidateDocumentation}));
  ui.answerQuestion(false);
  list().BitBtn3->click();
  EXPECT_EQ(column("cliente_precadastro", "cnpjcpf", kClient, "Validadoc"), (QStringList{"", ""}));

  ui.answerQuestion(true);
  list().BitBtn3->click();
  // The events are not cleared between the clicks, so the refused question is at index 0 and the
  // confirmed one at index 1.
  ASSERT_EQ(ui.events().size(), 2u);
  EXPECT_EQ(ui.events()[1].text, QStringLiteral("Deseja validar Documentos do cadastro ? \r") + kClient +
                                     QStringLiteral("  -  ALFA RACOES LTDA"));
  EXPECT_EQ(ui.events()[1].title, QString());
  EXPECT_EQ(column("cliente_precadastro", "cnpjcpf", kClient, "Validadoc"), (QStringList{"X", "X"}));
  EXPECT_EQ(rows("log_cliente", {"documento", "tipo", "usuario", "descricao"}),
            QStringList{"documento=" + kClient + "|tipo=Documentos Autorizado|usuario=USUARIO|descricao="});
  // The second letter has turned green without a click on atualizar. The third was green already
  // through the default limit of 5000.
  EXPECT_EQ(lights(), QStringLiteral("GGGW"));
}

TEST_F(PreRegistrations, TheLimitDialogIsFilledAndItsConfirmationAuthorises) {
  addPreRegistration(kClient, {{QStringLiteral("limite"), 12345.6},
                               {QStringLiteral("limiteauto"), 5000.5},
                               {QStringLiteral("justificativadecredito"), QStringLiteral("CLIENTE ANTIGO")}});
  openList(codes({permission::kAuthoriseCreditLimit}));
  QStringList filled;
  // Queues one showing of the limit dialog. The typed text and the button name are captured by
  // value because the handler runs after this lambda has returned, while filled is shared by
  // reference.
  const auto answer = [&](const char* typed, const char* button) {
    ui.onShow(QStringLiteral("TAutolimite"), [&, typed, button](QDialog& w) {
      auto& dialog = static_cast<TAutolimite&>(w);
      dialog.show();
      // The fields are read before the new limit is typed, so filled holds what the list passed to
      // the dialog.
      filled = {dialog.limitesoli->text(), dialog.LImiteauto->text(), dialog.justificativa->text()};
      dialog.LImiteauto->setText(str(typed));
      dialog.findChild<QPushButton*>(str(button))->click();
      return dialog.result();
    });
  };
  answer("9000", "cancela");
  list().BitBtn2->click();
  // The requested limit is shown with thousands separator and two decimals, the authorised one as
  // a plain number that can be edited. The 9000 typed before cancelling must reach neither the row
  // nor the log.
  EXPECT_EQ(filled, (QStringList{"12.345,60", "5000,5", "CLIENTE ANTIGO"}));
  EXPECT_EQ(column("cliente_precadastro", "cnpjcpf", kClient, "limiteauto"), QStringList{"5000.5"});
  EXPECT_EQ(count("log_cliente"), 0);

  answer("7500,25", "ok");
  list().BitBtn2->click();
  // The comma typed by the user is a decimal separator: 7500,25 is stored as 7500.25, and the log
  // keeps the form with the comma.
  EXPECT_EQ(column("cliente_precadastro", "cnpjcpf", kClient, "limiteauto"), QStringList{"7500.25"});
  EXPECT_EQ(rows("log_cliente", {"documento", "tipo", "descricao"}),
            QStringList{"documento=" + kClient + "|tipo=Limite Autorizado|descricao=Limite auto: 7500,25"});
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{});
}

TEST_F(PreRegistrations, CadastrarCreatesTheClientWithTheAuthorisedLimitAndItsLinks) {
  // The apostrophe in the name would end a quoted SQL literal early, so the row also checks that
  // the copy carries such text through unchanged.
  addPreRegistration(kClient, {{QStringLiteral("rs"), QStringLiteral("ALFA D'OESTE")},
                               {QStringLiteral("ie"), QStringLiteral("123456")},
                               {QStringLiteral("cidade"), QStringLiteral("CAMPINAS")},
                               {QStringLiteral("tel"), QStringLiteral("1933334444")},
                               {QStringLiteral("xpais"), QStringLiteral("BRASIL")},
                               {QStringLiteral("numero"), QStringLiteral("77")},
                               {QStringLiteral("tipocrediario"), QStringLiteral("1")},
                               {QStringLiteral("doc3"), 42},
                               {QStringLiteral("formapagamento"), QStringLiteral("Boleto Bancario")},
                               {QStringLiteral("limite"), 99999.0},
                               {QStringLiteral("limiteauto"), 2500.75}});
  addPreRegistration(QStringLiteral("11144477735"), {{QStringLiteral("rs"), QStringLiteral("BETA")}});
  openList(codes({permission::kRegisterClient}));
  list().BitBtn1->click();
  // The streamed part is evaluated only when the comparison fails, so front() is not called on an
  // empty list.
  EXPECT_EQ(ui.events().size(), 0u) << ui.events().front().text.toStdString();

  // The client's limit is the authorised 2500.75 and not the requested 99999. Its own status is 1,
  // while the pre-registration moves to 2.
  EXPECT_EQ(rows("cliente", {"cnpjcpf", "rs", "fantasia", "status", "ie", "cidade", "tel", "xpais", "numero", "limite",
                             "tipocrediario", "doc3", "formapagamento", "email"}),
            QStringList{"cnpjcpf=" + kClient +
                        "|rs=ALFA D'OESTE|fantasia=ALFA|status=1|ie=123456|cidade=CAMPINAS|tel=1933334444|xpais=BRASIL"
                        "|numero=0|limite=2500.75|tipocrediario=1|doc3=42|formapagamento=Boleto Bancario|email="});
  EXPECT_EQ(column("cliente_precadastro", "cnpjcpf", kClient, "status"), QStringList{"2"});
  // The link names the representative who entered the pre-registration, kRep, and not the session
  // user USUARIO who pressed the button and who stands in the logs.
  EXPECT_EQ(rows("ligafornecedorcli", {"forne", "cli"}), QStringList{"forne=" + kRep + "|cli=" + kClient});
  EXPECT_EQ(rows("log_cliente", {"documento", "tipo", "usuario", "descricao"}),
            QStringList{"documento=" + kClient + "|tipo=Cadastro Pre-cadstro > Cadastro|usuario=USUARIO|descricao=Cadastro"});
  EXPECT_EQ(rows("log", {"descricao", "usuario", "data", "base", "programa"}),
            QStringList{"descricao= incluir auto pre cadastro-> " + kRep + " > " + kClient +
                        "|usuario=USUARIO|data=2024/07/15 10:20:30|base=" + mariaDbServer().host +
                        "|programa=liga fornecedor>cliente"});
  EXPECT_EQ(listed(), QStringList{QStringLiteral("11144477735")});  // refreshed
}

// An existing client is neither changed nor linked: its name and its limit of 10 stay. The row
// still goes to status 2, so it leaves the pending list instead of coming back with the same
// message.
TEST_F(PreRegistrations, CadastrarOfAnExistingClientOnlyMarksTheRowRegistered) {
  addClient(kClient, QStringLiteral("JA EXISTE"));
  addPreRegistration(kClient);
  openList(codes({permission::kRegisterClient}));
  list().BitBtn1->click();
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{QStringLiteral("CNPJ/CPF já cadastrado ")});
  EXPECT_EQ(column("cliente_precadastro", "cnpjcpf", kClient, "status"), QStringList{"2"});
  EXPECT_EQ(rows("cliente", {"rs", "limite"}), QStringList{"rs=JA EXISTE|limite=10"});
  EXPECT_EQ(count("ligafornecedorcli") + count("log_cliente") + count("log"), 0);
  EXPECT_EQ(listed(), QStringList{});
}

TEST_F(PreRegistrations, TheRepresentativeFindsTheNewClientAtOnceInTheOrderForm) {
  addPreRegistration(kClient, {{QStringLiteral("rs"), QStringLiteral("NOVO CLIENTE")}});
  openList(codes({permission::kRegisterClient}));
  list().BitBtn1->click();

  // A second session begins as the representative, in the same test and on the same data. The user
  // has to be set before the module opens.
  sessionUser = kRep;
  openModule(codes({permission::kNewOrder}), kRep);
  QStringList found;
  ui.onShow(QStringLiteral("TPesquisacliente"), [&](QDialog& w) {
    auto& lookup = static_cast<TPesquisacliente&>(w);
    lookup.show();
    // The search uses only the start of the name. The first column of the lookup holds the key,
    // and BitBtn2 hands the chosen row back to the order form, which fills both the key and the
    // name.
    lookup.descricao->setText(QStringLiteral("NOVO"));
    lookup.BitBtn3->click();
    for (int row = 0; row < lookup.selecao->rowCount(); ++row)
      found << lookup.selecao->index(row, 0).data().toString();
    lookup.BitBtn2->click();
    return lookup.result();
  });
  Tcadastro& form = windows().get<Tcadastro>();
  form.Button2->click();
  EXPECT_EQ(found, QStringList{kClient});
  EXPECT_EQ(form.cliente->text(), kClient);
  EXPECT_EQ(form.dcliente->text(), QStringLiteral("NOVO CLIENTE"));
}

TEST_F(PreRegistrations, ExcluirDeletesEveryRowOfTheKeyAndLogsIt) {
  addClient(kClient, QStringLiteral("CRIADO"));
  addPreRegistration(kClient, {{QStringLiteral("status"), QStringLiteral("2")}});
  // Sorted by rs, this second row of the key comes last, after BETA. The deletion starts from the
  // first row, so the question and the log carry that row's texts and never "Z".
  addPreRegistration(kClient, {{QStringLiteral("status"), QStringLiteral("2")}, {QStringLiteral("rs"), QStringLiteral("Z")}});
  addPreRegistration(QStringLiteral("11144477735"),
                     {{QStringLiteral("status"), QStringLiteral("2")}, {QStringLiteral("rs"), QStringLiteral("BETA")}});

  openList(codes({}), true);
  list().excluir->click();
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{kNoPermission});

  openList(codes({permission::kDeletePreRegistration}), true);
  ui.answerQuestion(false);
  list().excluir->click();
  // All three rows are still there after the No, the two of the key and the one beside them.
  EXPECT_EQ(count("cliente_precadastro"), 3);
  ui.answerQuestion(true);
  list().excluir->click();
  // Reopening the list cleared the permission message, so the three events are the refused
  // question, the confirmed question and the success message.
  ASSERT_EQ(ui.events().size(), 3u);
  // The question shows the fantasia, ALFA, while the log entry below records the rs, ALFA RACOES
  // LTDA.
  EXPECT_EQ(ui.events()[1].text, QStringLiteral("Deseja excluir o cliente\r") + kClient + QStringLiteral(" - ALFA"));
  EXPECT_EQ(ui.events()[1].title, QStringLiteral("Excluir"));
  EXPECT_EQ(ui.events()[2].text, QStringLiteral("Excluido com Sucesso!!"));
  EXPECT_EQ(column("cliente_precadastro", "cnpjcpf", kClient, "id"), QStringList{});
  EXPECT_EQ(listed(), QStringList{QStringLiteral("11144477735")});
  EXPECT_EQ(rows("cliente", {"rs"}), QStringList{"rs=CRIADO"});  // the client stays
  // This entry writes the date with the day first, 15/07/2024, unlike the link entry made on
  // registration, which has 2024/07/15. The two formats are separate expectations.
  EXPECT_EQ(rows("log", {"descricao", "usuario", "data", "base", "programa"}),
            QStringList{"descricao= Excluir -> " + kClient + "  ALFA RACOES LTDA|usuario=USUARIO|data=15/07/2024 10:20:30|base=" +
                        mariaDbServer().host + "|programa=Cadastro de cliente pre cadastro"});
}

// Drops the trigger however the test ends.
class RefusedLinks {
public:
  // The trigger makes any insert into the link table fail inside the database, so the window's own
  // code runs unchanged up to the real error. Emptying the tables would not remove a trigger,
  // which is why the destructor has to.
  RefusedLinks() {
    run(QStringLiteral("CREATE TRIGGER refuse_links BEFORE INSERT ON ligafornecedorcli FOR EACH ROW"
                       " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'link refused'"));
  }
  // IF EXISTS keeps the clean-up from failing when the trigger could not be created.
  ~RefusedLinks() { run(QStringLiteral("DROP TRIGGER IF EXISTS refuse_links")); }

private:
  static void run(const QString& sql) {
    QSqlQuery q(testDb().connection());
    EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
  }
};

TEST_F(PreRegistrations, AFailedLinkLeavesNeitherTheClientNorTheRegisteredStatus) {
  addPreRegistration(kClient);
  openList(codes({permission::kRegisterClient}));
  {
    // The object needs a name: a temporary would be destroyed at the end of this line and the
    // trigger dropped before the click. The inner braces end its life before the second attempt.
    const RefusedLinks refused;
    list().BitBtn1->click();
  }
  const QStringList errors = ui.texts(UiEvent::Kind::Error);
  EXPECT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors.join(u'\n').contains(QStringLiteral("link refused"))) << errors.join(u'\n').toStdString();
  // The failed link takes the whole registration back. A client without its link, or a row at
  // status 2 without a client, must not remain, and neither must a log entry.
  EXPECT_EQ(count("cliente"), 0);
  EXPECT_EQ(column("cliente_precadastro", "cnpjcpf", kClient, "status"), QStringList{"1"});
  EXPECT_EQ(count("log_cliente") + count("log") + count("ligafornecedorcli"), 0);

  // Once the link can be written, the same row goes through.
  ui.clear();
  // The row is still pending and still current in the open list, so the same button works again
  // without a refresh or a new selection.
  list().BitBtn1->click();
  EXPECT_EQ(ui.events().size(), 0u);
  EXPECT_EQ(count("cliente"), 1);
  EXPECT_EQ(count("ligafornecedorcli"), 1);
}

}  // namespace
