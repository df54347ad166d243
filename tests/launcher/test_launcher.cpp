/*
 * Runs the launcher window from its first showing to the login, and checks the settings file and
 * the session values separately. In most window tests a Nubra file is placed on a private FTP
 * server, signed or not; FormShow() fetches it as Nubrax, judges it, copies it over the old Nubra
 * and connects to the database at that address. An active Timer1 afterwards is the sign that the
 * connection was made. Timer1Timer() then does the release check, and the login button or the
 * Enter key the password check. What the user would have seen is read from ui.
 */
#include "launcher/launcher_settings.h"
#include "launcher/module_start.h"
#include "launcher/senhafornecedor.h"
#include "shared/core/errors.h"
#include "shared/core/permissions.h"
#include "shared/core/wait_panel.h"
#include "tests/support/files.h"
#include "tests/launcher/launcher_fixture.h"
#include "tests/support/fixtures.h"
#include "tests/support/ftp_server.h"
#include "tests/support/hostile_servers.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/services.h"
#include "tests/support/sql_script.h"
#include "tests/support/test_database.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kConnectionFailed =
    QStringLiteral("Erro de conexão com o Servidor, verifique sua rede ou se o servidor está ligado !");

// Leaves the version table with a single row, or with none when release is an invalid QVariant.
// The database name is spelled out because the shared connection stays in the test database.
void setRelease(const QVariant& release) {
  QSqlQuery q(testDb().connection());
  ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM `%1`.versao").arg(versionDatabase())));
  if (release.isValid()) {
    q.prepare(QStringLiteral("INSERT INTO `%1`.versao (nome, VERSAO) VALUES ('PEDIDO_VENDA', :v)").arg(versionDatabase()));
    q.bindValue(QStringLiteral(":v"), release);
    ASSERT_TRUE(q.exec());
  }
}

TEST_F(Launcher, ANewServerFileReplacesTheOldOne) {
  FtpServer ftp;
  publish(ftp.path(QStringLiteral("Nubra")), "127.0.0.1\r\n");
  writeFile(local(QStringLiteral("Nubra")), "10.0.0.99");
  // This has 27 bytes and the new download 11, so without truncation the old tail would follow the
  // new address.
  writeFile(local(QStringLiteral("Nubrax")), "an earlier, longer download");
  Tsenhafornecedor window(settingsFor(ftp));
  window.FormShow();
  EXPECT_EQ(readFile(local(QStringLiteral("Nubrax"))), QByteArray("127.0.0.1\r\n"));
  EXPECT_EQ(readFile(local(QStringLiteral("Nubra"))), QByteArray("127.0.0.1\r\n"));
  // The memo turns the file's \r\n into \n, while both files must keep the bytes as they came.
  EXPECT_EQ(window.Memo1->toPlainText(), QStringLiteral("127.0.0.1\n"));
  EXPECT_TRUE(ui.events().empty());
  EXPECT_TRUE(window.Timer1->isActive());  // the release check follows in 2 s
  EXPECT_EQ(window.Timer1->interval(), 2000);
}

// A refused login at the update server is not reported to the user: the old address still serves,
// and the active timer shows that the database was reached with it.
TEST_F(Launcher, AnUnreachableServerKeepsTheOldFile) {
  FtpServer refusing(FtpServer::Mode::RefuseLogins);
  writeFile(refusing.path(QStringLiteral("Nubra")), "10.9.9.9");
  writeFile(local(QStringLiteral("Nubra")), "127.0.0.1");
  Tsenhafornecedor window(settingsFor(refusing));
  window.FormShow();
  EXPECT_EQ(readFile(local(QStringLiteral("Nubra"))), QByteArray("127.0.0.1"));
  EXPECT_TRUE(ui.events().empty());
  EXPECT_TRUE(window.Timer1->isActive());
}

// Whatever the server sends, a Nubra that is not a host name signed by the company is
// refused with a message, deleted, and the earlier one keeps serving.
TEST_F(Launcher, ABadServerFileIsRefusedAndTheOldOneKept) {
  const QString kept = QStringLiteral(" O endereço anterior do servidor foi mantido.");
  const QString unsigned_ = QStringLiteral("O arquivo Nubra baixado não tem uma assinatura válida da empresa: foi "
                                           "apagado e não foi usado.");
  const struct {
    const char* what;
    // Receives the path of Nubra on the server and puts the case's file there, with or without a
    // signature beside it.
    std::function<void(const QString& path)> serve;
    QString message;
  } cases[] = {
      {"32 MB", [](const QString& path) { writeFile(path, QByteArray(32 * 1024 * 1024, 'a')); },
       QStringLiteral("O arquivo Nubra do servidor de atualização passou de 512 bytes e foi recusado.")},
      {"markup, signed", [](const QString& path) { publish(path, "<a href=\"http://x\">10.6.6.6</a>"); },
       QStringLiteral("O arquivo Nubra do servidor de atualização não traz um endereço de servidor válido.")},
      {"unsigned", [](const QString& path) { writeFile(path, "10.6.6.6"); }, unsigned_},
      {"signed, then changed",
       [](const QString& path) {
         // The signature made here stays beside the file but belongs to these bytes, so the next
         // write makes the two disagree.
         publish(path, "10.6.6.6");
         writeFile(path, "10.6.6.7");
       },
       unsigned_},
      {"signed by another key",
       [](const QString& path) {
         writeFile(path, "10.6.6.6");
         // A well-formed signature, but from a key whose public half the launcher was not given.
         SigningKeys::stranger().sign(path);
       },
       unsigned_},
      {"a signature of 2 KB",
       [](const QString& path) {
         writeFile(path, "10.6.6.6");
         writeFile(path + QStringLiteral(".sig"), QByteArray(2048, 's'));
       },
       unsigned_},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new server for each case, so no file or signature of an earlier one is found beside Nubra.
    FtpServer ftp;
    c.serve(ftp.path(QStringLiteral("Nubra")));
    writeFile(local(QStringLiteral("Nubra")), "127.0.0.1");
    ui.clear();
    Tsenhafornecedor window(settingsFor(ftp));
    window.FormShow();
    EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{c.message + kept});
    EXPECT_EQ(readFile(local(QStringLiteral("Nubra"))), QByteArray("127.0.0.1"));
    // The download is kept apart as Nubrax, so refusing it cannot harm the old Nubra; both it and
    // its signature have to be gone afterwards.
    EXPECT_FALSE(QFile::exists(local(QStringLiteral("Nubrax"))));
    EXPECT_FALSE(QFile::exists(local(QStringLiteral("Nubrax.sig"))));
    EXPECT_EQ(window.Memo1->toPlainText(), QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(window.Timer1->isActive());  // connected with the earlier address
  }
}

// The 200 bytes are under the limit of 512 but would need 100 seconds at this pace, so the stall
// ends the download and not the size.
TEST_F(Launcher, AStalledServerFileEndsWithAMessageAndTheOldOneKept) {
  FtpServer ftp(FtpServer::Mode::StalledTransfers);  // 2 bytes a second
  publish(ftp.path(QStringLiteral("Nubra")), QByteArray(200, 'a'));
  writeFile(local(QStringLiteral("Nubra")), "127.0.0.1");
  Tsenhafornecedor window(settingsFor(ftp));
  window.FormShow();
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message),
            QStringList{QStringLiteral("O servidor de atualização parou de enviar o arquivo Nubra. O endereço anterior "
                                       "do servidor foi mantido.")});
  EXPECT_EQ(readFile(local(QStringLiteral("Nubra"))), QByteArray("127.0.0.1"));
  EXPECT_TRUE(window.Timer1->isActive());
}

// A Nubra left by an earlier launcher, however large or strange, never reaches the memo.
TEST_F(Launcher, ALocalServerFileThatIsNoHostNameIsNeverShown) {
  FtpServer refusing(FtpServer::Mode::RefuseLogins);
  // The second content begins with a good address and is still refused, because the whole file is
  // judged and not its first line. A single line break at the end, as in the first test, is
  // accepted.
  for (const QByteArray& content : {QByteArray(64 * 1024 * 1024, 'a'), QByteArray("127.0.0.1\n<b>x</b>")}) {
    writeFile(local(QStringLiteral("Nubra")), content);
    ui.clear();
    Tsenhafornecedor window(settingsFor(refusing));
    window.FormShow();
    EXPECT_EQ(window.Memo1->toPlainText(), QString());
    // The order counts: the local file is refused first, and the connection message follows
    // because no address is left to try.
    EXPECT_EQ(ui.texts(UiEvent::Kind::Message),
              (QStringList{QStringLiteral("O arquivo Nubra (%1) não traz um endereço de servidor válido.")
                               .arg(QDir::toNativeSeparators(local(QStringLiteral("Nubra")))),
                           kConnectionFailed}));
  }
}

// With neither a download nor a local file there is no address, hence no connection and no release
// check.
TEST_F(Launcher, NoServerFileGivesTheConnectionMessage) {
  FtpServer ftp;  // holds no Nubra either
  Tsenhafornecedor window(settingsFor(ftp));
  window.FormShow();
  EXPECT_EQ(window.Memo1->toPlainText(), QString());
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{kConnectionFailed});
  EXPECT_FALSE(window.Timer1->isActive());
}

// With FTPS required the server address comes only from a server that proves who it is.
TEST_F(Launcher, WithFtpsRequiredOnlyAVerifiedUpdateServerReplacesTheServerFile) {
  const TestCertificates& certs = testCertificates();
  writeFile(local(QStringLiteral("Nubra")), "127.0.0.1");
  for (const bool secure : {false, true}) {
    SCOPED_TRACE(secure ? "FTPS server" : "plain server");
    FtpServer ftp(FtpServer::Mode::Normal, secure ? certs.serverCert : QString(), secure ? certs.serverKey : QString());
    // Both names reach the same machine, so the content of the file tells which address was kept
    // without changing where the window connects.
    publish(ftp.path(QStringLiteral("Nubra")), "localhost");
    LauncherSettings s = settingsFor(ftp);
    s.update.tlsRequired = true;
    s.update.caFile = certs.ca;
    Tsenhafornecedor window(s);
    window.FormShow();
    EXPECT_EQ(readFile(local(QStringLiteral("Nubra"))), secure ? QByteArray("localhost") : QByteArray("127.0.0.1"));
    // Says that PASS was sent exactly when the server is secure: for the plain server isEmpty() is
    // true and secure false, for the other one the reverse, so the two must differ.
    EXPECT_TRUE(ftp.commands().filter(QStringLiteral("PASS")).isEmpty() != secure);
  }
}

TEST_F(Launcher, WithTlsRequiredTheMainConnectionIsEncrypted) {
  FtpServer ftp;
  publish(ftp.path(QStringLiteral("Nubra")), "127.0.0.1");
  LauncherSettings s = settingsFor(ftp);
  s.databaseTls = {true, mariaDbServer().caFile, {}, {}};
  Tsenhafornecedor window(s);
  window.FormShow();
  EXPECT_TRUE(ui.events().empty());
  // Fetches the window's own connection by its name; false keeps Qt from opening it here, so the
  // query sees the session that FormShow() set up.
  QSqlQuery q(QSqlDatabase::database(QStringLiteral("Database1"), false));
  ASSERT_TRUE(q.exec(QStringLiteral("SHOW SESSION STATUS LIKE 'Ssl_cipher'")) && q.next());
  // The server reports an empty cipher for an unencrypted session.
  EXPECT_FALSE(q.value(1).toString().isEmpty());
}

// Nubra may name any host: one that is not the company's server gets no password, and the
// representative is told why.
TEST_F(Launcher, AHostileDatabaseServerGetsNoPasswordAndTheReasonIsShown) {
  FtpServer ftp;
  publish(ftp.path(QStringLiteral("Nubra")), "127.0.0.1");
  const TestCertificates& certs = testCertificates();
  const struct {
    const char* what;
    QString cert, key;
    bool tlsRequired;
    const char* message;
  } cases[] = {
      {"a certificate of another authority", certs.otherAuthorityCert, certs.otherAuthorityKey, true,
       "não apresentou um certificado válido"},
      {"a switch to the clear-text password", {}, {}, false, "pediu a senha em texto aberto"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeMysqlServer hostile(c.cert, c.key);
    LauncherSettings s = settingsFor(ftp);
    // Nubra still names this machine; the port alone leads the launcher to the fake server.
    s.databasePort = QString::number(hostile.port());
    if (c.tlsRequired)
      s.databaseTls = {true, certs.ca, {}, {}};
    ui.clear();
    Tsenhafornecedor window(s);
    window.FormShow();
    const QStringList shown = ui.texts(UiEvent::Kind::Message);
    // Exactly one message: the general connection text must not appear beside the specific reason.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.front().contains(QString::fromUtf8(c.message))) << shown.front().toStdString();
    EXPECT_FALSE(window.Timer1->isActive());
    // The fake server keeps a list of the steps it saw, and none of them may be the arrival of a
    // password.
    for (const QString& step : hostile.steps())
      EXPECT_FALSE(step.startsWith(QStringLiteral("password")));
  }
}

// The check is for equality and not for order: 16.5 and 17 bring up the question just as 15 does,
// and so does a version table without a row.
TEST_F(Launcher, ReleaseCheckOffersTheUpdateUnlessTheReleaseIs16) {
  FtpServer ftp;
  publish(ftp.path(QStringLiteral("Nubra")), "127.0.0.1");
  const struct {
    QVariant release;
    bool offered;
  } cases[] = {{QVariant(), true}, {15.0, true}, {17.0, true}, {16.5, true}, {16.0, false}};
  for (const auto& c : cases) {
    setRelease(c.release);
    ui.clear();
    // An answer is queued only where a question is expected, so none is left over for a later
    // case.
    if (c.offered)
      ui.answerQuestion(false);
    Tsenhafornecedor window(settingsFor(ftp));
    window.FormShow();
    // Called directly, which spares each case the 2 seconds the timer would take.
    window.Timer1Timer();
    const QStringList expected =
        c.offered ? QStringList{QStringLiteral("Sua Versão está desatualizada deseja atualizar agora ?")} : QStringList{};
    EXPECT_EQ(ui.texts(UiEvent::Kind::Question), expected) << c.release.toString().toStdString();
    EXPECT_TRUE(ui.texts(UiEvent::Kind::Message).isEmpty());  // the main connection came back
    EXPECT_FALSE(window.Timer1->isActive());
    // After the check the interval goes from 2000 to 3600000 ms, one hour, and the timer is left
    // stopped.
    EXPECT_EQ(window.Timer1->interval(), 3600000);
  }
}

// The wrong password is set for the version connection alone, so the main one still opens. A
// release check that cannot connect gives neither a message nor a question.
TEST_F(Launcher, AnUnreachableVersionDatabaseIsSilent) {
  FtpServer ftp;
  publish(ftp.path(QStringLiteral("Nubra")), "127.0.0.1");
  LauncherSettings settings = settingsFor(ftp);
  settings.version.password = QStringLiteral("wrong");
  Tsenhafornecedor window(settings);
  window.FormShow();
  window.Timer1Timer();
  EXPECT_TRUE(ui.events().empty());
}

TEST_F(Launcher, Login) {
  const Db& db = testDb();
  TestDatabase::instance().empty({"fornecedor"});
  const auto addRepresentative = [&](const char* cnpj, const char* password) {
    insertRow(db, QStringLiteral("fornecedor"),
              {{QStringLiteral("cnpjcpf"), QString::fromLatin1(cnpj)}, {QStringLiteral("senha"), QString::fromLatin1(password)}});
  };
  addRepresentative("11222333000181", "Segredo1");
  addRepresentative("52998224725", "Cpf-123");
  addRepresentative("11444777000161", "primeira");
  addRepresentative("11444777000161", "segunda");  // the first row decides
  FtpServer ftp;
  publish(ftp.path(QStringLiteral("Nubra")), "127.0.0.1");

  // The two refusals differ by a final blank: an unknown login comes without it, a wrong password
  // with it, and the comparison is exact. The login with blanks is 2 + 11 + 2 = 15 characters, the
  // most the field takes, so none is cut off.
  const struct {
    const char* what;
    const char* login;
    const char* password;
    const char* message;  // nullptr: accepted, the window closes
  } cases[] = {
      {"unknown login", "99999999999999", "Segredo1", "Usuario/senha não validos"},
      {"password differing only in case", "11222333000181", "segredo1", "Usuario/senha não validos "},
      {"password with a blank", "11222333000181", "Segredo1 ", "Usuario/senha não validos "},
      {"blanks around the login", "  52998224725  ", "Cpf-123", nullptr},
      {"first of two rows", "11444777000161", "primeira", nullptr},
      {"second of two rows", "11444777000161", "segunda", "Usuario/senha não validos "},
  };
  for (const auto& c : cases) {
    ui.clear();
    Tsenhafornecedor window(settingsFor(ftp));
    // Really shown, because the last check uses isVisible() to see whether the login closed the
    // window.
    window.show();
    window.FormShow();
    window.login->setText(QString::fromLatin1(c.login));
    window.senha->setText(QString::fromLatin1(c.password));
    // The distance from the start of the array is the case's index, so the first case uses the
    // button and the others the keyboard.
    if (&c - cases == 0) {
      window.Button1->click();
    } else {
      // Enter in the login goes to the password, and Enter there logs in as "Login" does.
      QApplication::setActiveWindow(&window);
      // A widget has the keyboard focus only in the active window, so activating the window has to
      // come first.
      window.login->setFocus();
      QTest::keyClick(window.login, Qt::Key_Return);
      EXPECT_TRUE(window.senha->hasFocus()) << c.what;
      QTest::keyClick(window.senha, Qt::Key_Return);
    }
    const QStringList expected = c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{};
    EXPECT_EQ(ui.texts(UiEvent::Kind::Message), expected) << c.what;
    // Without the module library the program still ends after an accepted login.
    EXPECT_EQ(window.isVisible(), c.message != nullptr) << c.what;
  }
}

// FormShow() is not called, so this is the window as constructed, before any download or
// connection.
TEST_F(Launcher, LoginFieldTakesFifteenUpperCaseCharactersAndHidesThePassword) {
  FtpServer ftp;
  Tsenhafornecedor window(settingsFor(ftp));
  EXPECT_EQ(window.login->maxLength(), 15);
  EXPECT_EQ(window.senha->maxLength(), 15);
  EXPECT_EQ(window.senha->echoMode(), QLineEdit::Password);
  window.login->setFocus();
  window.login->insert(QStringLiteral("ab123"));
  EXPECT_EQ(window.login->text(), QStringLiteral("AB123"));
  // Asks isHidden() because the window is not shown: isVisible() would be false for its children
  // whether they were hidden or not.
  EXPECT_TRUE(window.Panel1->isHidden());
  EXPECT_TRUE(window.Memo1->isHidden());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Tavrel"));
  window.Image2Click();
  EXPECT_EQ(ui.texts(UiEvent::Kind::ShellOpen), QStringList{QStringLiteral("https://www.example.com.br")});
}

// The text of the server file is trimmed to give the address, while the login is passed on with
// its blanks, both as usuario and as tipo. Port 3306 and baseprincipal are defaults, since the
// settings here carry just a user and a password.
TEST(ModuleStart, TheNineValuesOfARepresentativeSession) {
  LauncherSettings settings;
  settings.databaseUser = QStringLiteral("pedidos");
  settings.databasePassword = QStringLiteral("s3nh@");
  const Session s = representativeSession(settings, QStringLiteral(" 192.168.0.10\r\n"), QStringLiteral(" 11222333000181 "));
  const QStringList values = {s.login.permi, s.login.base, s.login.usuario, s.login.servidoru, s.login.servidors,
                              s.login.porta, s.login.banco, s.tipo, s.login.bd};
  EXPECT_EQ(values, (QStringList{kRepresentativePermissions, "192.168.0.10", " 11222333000181 ", "pedidos", "s3nh@",
                                 "3306", "MySQL", " 11222333000181 ", "baseprincipal"}));
  // Samples from both sides, so a permission list that is too short fails here and one that is too
  // long fails in the loop below.
  for (int code : {1324, 1325, 1327, 1450, 1368})
    EXPECT_TRUE(hasPermission(s.login.permi, code)) << code;
  for (int code : {1326, 1331, 1494, 1558})
    EXPECT_FALSE(hasPermission(s.login.permi, code)) << code;
}

TEST(LauncherSettingsFile, MissingKeysAreNamedAndPasswordsNeverShown) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("Lanvero.ini"));
  try {
    loadLauncherSettings(path);
    // Reached only when nothing was thrown; the failure is recorded and the test goes on with the
    // next file.
    ADD_FAILURE() << "a missing file was accepted";
  } catch (const AppError& e) {
    EXPECT_TRUE(e.text().contains(QStringLiteral("update/host")));
    EXPECT_TRUE(e.text().contains(QStringLiteral("site/url")));
  }
  // Complete except for version/password, so that key has to be named and update/host must not be.
  // Both passwords contain the word Secret, which lets one check cover the two.
  writeFile(path, "[update]\nhost=ftp.example.com.br\nuser=atualiza\npassword=FtpSecret\ndirectory=atualizacao\n"
                  "[database]\nuser=pedidos\npassword=DbSecret\n"
                  "[version]\nserver=10.0.0.2\nport=3307\ndatabase=versoes\nuser=v\n"
                  "[site]\nurl=https://www.example.com.br\n");
  try {
    loadLauncherSettings(path);
    ADD_FAILURE() << "an incomplete file was accepted";
  } catch (const AppError& e) {
    EXPECT_TRUE(e.text().contains(QStringLiteral("version/password")));
    EXPECT_FALSE(e.text().contains(QStringLiteral("update/host")));
    EXPECT_FALSE(e.text().contains(QStringLiteral("Secret")));
  }
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::Append));
  // The version section now stands twice in the file and its parts are joined: port 3307 comes
  // from the first, the password from this one.
  file.write("[version]\npassword=VerSecret\n");
  // Closing writes the buffered text out; before that the loader might not find it in the file.
  file.close();
  const LauncherSettings s = loadLauncherSettings(path);
  EXPECT_EQ(s.update.host, QStringLiteral("ftp.example.com.br"));
  // The file names no port for the update server, so 21 is the default, as are the database name
  // and the absence of TLS below.
  EXPECT_EQ(s.update.port, 21);
  EXPECT_EQ(s.version.port, 3307);
  EXPECT_EQ(s.version.password, QStringLiteral("VerSecret"));
  EXPECT_EQ(s.databaseName, QStringLiteral("baseprincipal"));
  EXPECT_FALSE(s.databaseTls.required);
  EXPECT_FALSE(s.update.tlsRequired);

  // each connection's TLS in its own section, files beside the settings file
  writeFile(dir.filePath(QStringLiteral("empresa-ca.pem")), "certificate");
  ASSERT_TRUE(file.open(QIODevice::Append));
  file.write("[database]\ntls=required\nca=empresa-ca.pem\n[update]\ntls=required\nca=empresa-ca.pem\n");
  file.close();
  const LauncherSettings secured = loadLauncherSettings(path);
  // The file gives a bare name, which is resolved against the folder of the settings file and not
  // the current directory.
  EXPECT_EQ(secured.databaseTls.caFile, dir.filePath(QStringLiteral("empresa-ca.pem")));
  EXPECT_TRUE(secured.update.tlsRequired);
  EXPECT_EQ(secured.update.caFile, dir.filePath(QStringLiteral("empresa-ca.pem")));
  // TLS required for the database and the update server does not spread to the version connection,
  // whose section has no tls key.
  EXPECT_FALSE(secured.version.tls.required);
}

}  // namespace
