/*
 * Calls the module's entry with nine 8-bit texts, as a host program would, and checks the
 * messages, the session's values and what is left afterwards. The main window is shown from inside
 * runModule, so a test sets its onShow handler for TPrincipal first; the handler runs the real
 * modal loop or does its checks while the windows exist. The last two tests skip the entry and
 * build ModuleWindows directly, which makes the windows and frees them at the end of its scope.
 * The database of the private server is shared by the tests.
 */
#include "clients/cliente_precadastro.h"
#include "documents/pesquisadocumento.h"
#include "module/module_entry.h"
#include "module/module_windows.h"
#include "orders/principal.h"
#include "shared/ui/lookup/pesquisacliente.h"
#include "shared/ui/lookup/pesquisafornecedor.h"
#include "shared/ui/lookup/pesquisaprodutoeinsumo.h"
#include "shared/ui/window_registry.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/services.h"
#include "tests/support/test_database.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// The nine entry texts for the private server, as 8-bit strings.
struct EntryTexts {
  // The texts are members, so the pointers that run hands over stay valid for the whole call.
  QByteArray permi = "1324", base, usuario = "11222333000181", servidoru, servidors, porta,
             banco = "MySQL", tipo = "11222333000181", bd;

  // Filled with values that connect, so a test spoils or changes only the texts it is about.
  EntryTexts() {
    const MariaDbServer server = moduleServer();
    base = server.host.toLatin1();
    servidoru = server.user.toLatin1();
    servidors = server.password.toLatin1();
    porta = QByteArray::number(server.port);
    bd = TestDatabase::instance().name().toLatin1();
  }

  // The order of the arguments is the entry's own and all nine are plain strings, so the compiler
  // would not notice two of them exchanged.
  int run() const {
    return runModule(permi.constData(), base.constData(), usuario.constData(), servidoru.constData(),
                     servidors.constData(), porta.constData(), banco.constData(), tipo.constData(), bd.constData());
  }
};

// Runs the real modal loop of the main window until its close timer ends it.
int runModalLoop(QDialog& window) { return window.exec(); }

const QString kConnectionFailed =
    QStringLiteral("Erro de conexão com o Servidor, verifique sua rede ou se o servidor está ligado !");

TEST(ModuleEntry, WithoutCode1324ShowsTheRefusalAndCloses) {
  ScriptedUi ui;
  // Starts at a value that is not Rejected, so the comparison below also proves that the handler
  // ran.
  int result = -1;
  ui.onShow(QStringLiteral("TPrincipal"), [&](QDialog& w) { return result = runModalLoop(w); });
  EntryTexts texts;
  // Holds 1325 and 1327 but nowhere the digits 1324 in a row.
  texts.permi = "13251327";
  EXPECT_EQ(texts.run(), 0);
  EXPECT_EQ(result, QDialog::Rejected);
  ASSERT_EQ(ui.texts(UiEvent::Kind::TimedMessage), QStringList{QStringLiteral("Você não tem Permissão !")});
  EXPECT_EQ(ui.events().back().milliseconds, 15000);
}

TEST(ModuleEntry, AFailedConnectionShowsTheConnectionMessageAndCloses) {
  // Three different failures, one message: a password the server refuses, a database kind other
  // than MySQL, and a port with the letter o in it, which is no number.
  for (const char* problem : {"password", "driver", "port"}) {
    ScriptedUi ui;
    ui.onShow(QStringLiteral("TPrincipal"), runModalLoop);
    EntryTexts texts;
    if (QByteArray(problem) == "password")
      texts.servidors = "wrong";
    else if (QByteArray(problem) == "driver")
      texts.banco = "Oracle";
    else
      texts.porta = "33o6";
    EXPECT_EQ(texts.run(), 0) << problem;
    EXPECT_EQ(ui.texts(UiEvent::Kind::TimedMessage), QStringList{kConnectionFailed}) << problem;
    EXPECT_EQ(ui.events().back().milliseconds, 15000);
  }
}

// A database user at his limit of connections is told so, not to check his network.
TEST(ModuleEntry, ALoginRefusedForTheUsersLimitOfConnectionsSaysSo) {
  MariaDbServer limited = moduleServer();
  // The database's name is part of the user's, so the account belongs to this test database.
  limited.user = QStringLiteral("one_login_") + TestDatabase::instance().name();
  limited.password = QStringLiteral("limite");
  // Both values go in with a single arg call. The lone % of the host is followed by a quote, not a
  // digit, so arg leaves it alone.
  testDb()
      .prepare(QStringLiteral("CREATE OR REPLACE USER '%1'@'%' IDENTIFIED BY '%2' WITH MAX_USER_CONNECTIONS 1")
                   .arg(limited.user, limited.password))
      .exec();
  testDb().prepare(QStringLiteral("GRANT SELECT ON `%1`.* TO '%2'@'%'").arg(TestDatabase::instance().name(), limited.user)).exec();
  {
    // On a cluster, a read on the module's node waits until the user has reached it.
    const QString caughtUp = QStringLiteral("caught_up");
    // The connection and the query are temporaries that end with this statement; removeDatabase
    // below needs them gone.
    QSqlQuery(TestDatabase::instance().openConnectionOn(caughtUp, moduleServer())).exec(QStringLiteral("SELECT 1"));
    QSqlDatabase::database(caughtUp, false).close();
    QSqlDatabase::removeDatabase(caughtUp);
  }
  const QString held = QStringLiteral("held_login");
  // Takes the one connection the user is allowed and keeps it during the call, so the module's own
  // login is the second and is refused.
  connectToDatabase(held, TestDatabase::instance().name(), limited);

  ScriptedUi ui;
  ui.onShow(QStringLiteral("TPrincipal"), runModalLoop);
  EntryTexts texts;
  texts.servidoru = limited.user.toLatin1();
  texts.servidors = limited.password.toLatin1();
  EXPECT_EQ(texts.run(), 0);
  EXPECT_EQ(ui.texts(UiEvent::Kind::TimedMessage),
            QStringList{QStringLiteral("O servidor de banco de dados recusou a conexão: o usuário do banco de dados atingiu"
                                       " o limite de conexões permitido para ele. Feche outros programas que o usam ou"
                                       " avise o administrador do banco de dados.")});
  // The held connection is closed and removed before its user is dropped; false fetches it without
  // opening it again.
  QSqlDatabase::database(held, false).close();
  QSqlDatabase::removeDatabase(held);
  testDb().prepare(QStringLiteral("DROP USER '%1'@'%'").arg(limited.user)).exec();
}

TEST(ModuleEntry, ValuesArriveConvertedAndTrimmedInEveryHoldingWindow) {
  ScriptedUi ui;
  EntryTexts texts;
  // Kept before the line end is added below, to compare with what arrives.
  const QByteArray bd = texts.bd;
  texts.permi = " 1324\r\n";
  texts.base = "\t" + texts.base + " \n";
  // The byte e9 is é in Latin-1 and would not be valid UTF-8 here, so José shows both the right
  // conversion and the trimming.
  texts.usuario = "  Jos\xe9 \r\n";
  texts.tipo = " 11222333000181\n";
  texts.bd = bd + "\r\n";
  // The checks are inside the handler; without this flag the test would pass if the handler never
  // ran.
  bool checked = false;
  ui.onShow(QStringLiteral("TPrincipal"), [&](QDialog& w) {
    auto& principal = static_cast<TPrincipal&>(w);
    const SuiteLogin& login = principal.session.login;
    EXPECT_EQ(login.permi, QStringLiteral("1324"));
    EXPECT_EQ(login.base, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(login.usuario, QStringLiteral("José"));
    EXPECT_EQ(login.bd, QString::fromLatin1(bd));
    EXPECT_EQ(principal.session.tipo, QStringLiteral("11222333000181"));
    // These windows each hold their own login, so every one is compared field by field with the
    // main window's.
    for (const SuiteLogin* other : {&windows().get<TPesquisafornecedor>().login, &windows().get<TPesquisacliente>().login,
                                    &windows().get<TPesquisaprodutoeinsumo>().login,
                                    &windows().get<TPesquisadocumento>().login}) {
      EXPECT_EQ(other->permi, login.permi);
      EXPECT_EQ(other->base, login.base);
      EXPECT_EQ(other->usuario, login.usuario);
      EXPECT_EQ(other->servidoru, login.servidoru);
      EXPECT_EQ(other->servidors, login.servidors);
      EXPECT_EQ(other->porta, login.porta);
      EXPECT_EQ(other->banco, login.banco);
      EXPECT_EQ(other->bd, login.bd);
    }
    // The lookups' restriction key is the callers' to set.
    EXPECT_EQ(windows().get<TPesquisacliente>().tipo, QString());
    // The connection opens with the trimmed values when the window is shown.
    w.show();
    // Lets the work that waits for the event loop after show run, before the connection is looked
    // at.
    QCoreApplication::processEvents();
    EXPECT_TRUE(principal.db().connection().isOpen());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Brentix  -  Pedido versão: 2.0.2"));
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
    checked = true;
    // The handler takes the place of the modal loop, so it closes the window itself and gives the
    // result that the loop would have given.
    w.close();
    return int(QDialog::Rejected);
  });
  EXPECT_EQ(texts.run(), 0);
  EXPECT_TRUE(checked);
  EXPECT_TRUE(ui.texts(UiEvent::Kind::TimedMessage).isEmpty());
  EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("database1")));  // freed with the main window
}

TEST(ModuleEntry, TwoCallsInARowBehaveTheSame) {
  for (int call = 0; call < 2; ++call) {
    ScriptedUi ui;
    ui.onShow(QStringLiteral("TPrincipal"), runModalLoop);
    EntryTexts texts;
    // Empty permissions end the call with the refusal, which is enough to make and free the
    // windows twice.
    texts.permi = "";
    EXPECT_EQ(texts.run(), 0) << "call " << call;
    EXPECT_EQ(ui.texts(UiEvent::Kind::TimedMessage), QStringList{QStringLiteral("Você não tem Permissão !")});
    // Only dialogs count as left behind; other top-level widgets are passed over.
    for (QWidget* w : QApplication::topLevelWidgets())
      EXPECT_FALSE(qobject_cast<QDialog*>(w)) << "call " << call << " left " << w->metaObject()->className() << " behind";
  }
}

TEST(ModuleWindows, BothLogWritersWriteTheSessionUser) {
  const Db db = moduleTestDb();
  TestDatabase::instance().empty({"log_pedido_venda", "log_cliente"});
  Session session;
  // The user is set before ModuleWindows receives the session. Both calls below also pass "other",
  // yet the rows must carry REPRESENTANTE.
  session.login.usuario = QStringLiteral("REPRESENTANTE");
  const ModuleWindows moduleWindows(session);
  windows().get<TPrincipal>().loggeral(QStringLiteral("7"), QStringLiteral("Autorizado"), QStringLiteral("other"), QString());
  // The last text has an apostrophe, so the row is written only if the insert copes with quotes in
  // its values.
  windows().get<Tcliente_precadastro>().loggeral(QStringLiteral("22333444000155"), QStringLiteral("Limite Autorizado"),
                                                 QStringLiteral("other"), QStringLiteral("d'Ávila"));
  for (const char* table : {"log_pedido_venda", "log_cliente"}) {
    SqlQuery q = db.prepare(QStringLiteral("SELECT usuario FROM %1").arg(QString::fromLatin1(table)));
    q.exec();
    ASSERT_TRUE(q.next()) << table;
    EXPECT_EQ(q.value(QStringLiteral("usuario")).toString(), QStringLiteral("REPRESENTANTE")) << table;
  }
}

TEST(ModuleWindows, CreatedAndFreedInTheModuleOrders) {
  const QStringList creation = {
      "Tanalizecli", "TPesquisaconta", "Tinfoduplicatas", "TApagar", "TAutolimite", "TgeraComissao",
      "TLaudos", "Tprodutos", "Tmaisitens", "TPesquisausu", "TPesquisatipodefrete", "TComplementocli",
      "Tcad_cliente_precadastro", "Tcliente_precadastro", "Tdocumentos", "Tcad_pattipoobjeto", "Tparcelas",
      "Tmais", "Trelmais", "TPrincipal", "Tcadastro", "TPesquisafornecedor", "TPesquisacliente",
      "TPesquisaprodutoeinsumo", "Tcomplemento", "TPesquisadocumento", "TPesquisaplanodecontas",
      "TPesquisacentrodecusto", "TLog"};
  // Not the creation order reversed: TPrincipal is made twentieth but freed second. A new window
  // needs its place in both lists.
  const QStringList freeing = {
      "TPesquisafornecedor", "TPrincipal", "Tcadastro", "TPesquisacliente", "TPesquisaprodutoeinsumo",
      "TPesquisacentrodecusto", "TPesquisaplanodecontas", "TPesquisadocumento", "Tcomplemento", "Trelmais",
      "Tmais", "Tcad_pattipoobjeto", "Tparcelas", "Tdocumentos", "TComplementocli", "Tcad_cliente_precadastro",
      "Tcliente_precadastro", "TPesquisatipodefrete", "TPesquisausu", "TLog", "Tmaisitens", "Tprodutos",
      "TLaudos", "TgeraComissao", "TAutolimite", "TApagar", "Tinfoduplicatas", "TPesquisaconta", "Tanalizecli"};
  // Declared outside the block, because the windows add their names to it while the block's end
  // frees them.
  QStringList freed;
  {
    const ModuleWindows moduleWindows(Session{});
    EXPECT_EQ(moduleWindows.created(), creation);
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!qobject_cast<QDialog*>(w))
        continue;  // a combo box's popup
      const QString name = QString::fromLatin1(w->metaObject()->className());
      // The form name is the class name without its first letter: TPrincipal is called Principal.
      EXPECT_EQ(w->objectName(), name.mid(1)) << "form name of " << name.toStdString();
      // The name is captured by value now: when destroyed is sent, the object is no longer of its
      // own class and could not tell it.
      QObject::connect(w, &QObject::destroyed, [name, &freed] { freed << name; });
    }
  }
  EXPECT_EQ(freed, freeing);
  // With ModuleWindows gone, asking for a window must throw instead of answering a freed one.
  EXPECT_THROW(windows().get<TPrincipal>(), std::logic_error);
}

}  // namespace
