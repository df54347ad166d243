/*
 * Exercises opening, downloading and uploading the files behind document rows, with a scripted
 * user interface, a test database and FTP servers started by the tests. A test first writes the
 * FTP settings, the document rows and the server's files, then queues the user's answers, and only
 * then calls openDocument or uploadDocumentFile. The outcome is read from the recorded events, the
 * working directory, the server's folder and command log, and the row's st. Events, rows and local
 * files carry over between the steps of one test, so a leftover local copy changes what the next
 * opening does.
 */
#include "documents/document_store.h"
#include "shared/core/module_db.h"
#include "shared/core/wait_panel.h"
#include "tests/support/files.h"
#include "tests/support/fixtures.h"
#include "tests/support/ftp_server.h"
#include "tests/support/hostile_servers.h"
#include "tests/support/module_fixture.h"
#include "tests/support/test_database.h"

#include <QDir>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

namespace {

using Kind = UiEvent::Kind;

// The two texts tell where an attempt stopped: this one before a login succeeded, the next one
// after it, when the directory, the size or the transfer failed.
const QString kConnectionError = QStringLiteral("Erro de conexão tente novamente !!, verifique sua conexão");
const QString kDownloadError = QStringLiteral("Erro de download tente novamente !!, verifique sua conexão");
// These 28 bytes matter to the size comparisons below: the length goes into tamanho, and a copy
// cut to 10 bytes must differ from it.
const QByteArray kContent = QByteArrayLiteral("%PDF-1.4 the scanned invoice");

// Holds a window with its wait panel, and helpers that write settings, rows and permissions
// straight through testDb(), while the functions under test work through moduleDb().
class DocumentStore : public ModuleFixture {
protected:
  DocumentStore() : ModuleFixture(QDateTime(QDate(2024, 3, 18), QTime(9, 0))) {}

  void SetUp() override {
    // GoogleTest calls just this override, so the base class is set up only by this explicit call.
    ModuleFixture::SetUp();
    // Tests reuse ids such as 5 and 8, and one expects the first number of an empty table, so no
    // row may survive from the test before.
    TestDatabase::instance().empty({"documentos_controle", "documentos_usuario_permissao", "mconfig"});
    openModule(QStringLiteral("1324"));
  }

  // The store on this server, in its directory "docs".
  void useServer(const FtpServer& server) {
    // Some tests use two or more servers in turn; without this the settings of the previous one
    // would still be in the table.
    TestDatabase::instance().empty({"mconfig"});
    insertConfig(testDb(), 92, QStringLiteral("%1:%2").arg(server.host()).arg(server.port()));
    insertConfig(testDb(), 93, server.user());
    insertConfig(testDb(), 94, server.password());
    insertConfig(testDb(), 95, QStringLiteral("docs"));
    // The client must find this folder after the login; a directory the server lacks ends in the
    // download error, as /sumiu shows below.
    QDir().mkpath(server.path(QStringLiteral("docs")));
  }

  // An st of N marks a document whose file is still to be sent, E one already sent. No size is
  // written here, so a test about sizes sets tamanho itself.
  static void addDocument(int id, const QString& st, const QString& extension = QStringLiteral(".pdf")) {
    insertRow(testDb(), QStringLiteral("documentos_controle"),
              {{QStringLiteral("id"), id}, {QStringLiteral("descricao"), QStringLiteral("NOTA %1").arg(id)},
               {QStringLiteral("st"), st}, {QStringLiteral("extencao"), extension}});
  }

  // Changes the row that useServer wrote, so it has to be called after it; on an empty mconfig the
  // UPDATE would match nothing.
  static void setDirectory(const QString& directory) {
    testDb().prepare(QStringLiteral("UPDATE mconfig SET valor = :valor WHERE codigo = 95"))
        .bind(QStringLiteral("valor"), directory)
        .exec();
  }

  // The first row makes a document restricted: 123 below opens with no row at all, while 2 is
  // refused as long as only OUTRO is listed.
  static void allow(int id, const QString& login) {
    insertRow(testDb(), QStringLiteral("documentos_usuario_permissao"),
              {{QStringLiteral("documento"), id}, {QStringLiteral("usuario"), login}});
  }

  // Clears the events first, so the checks that follow see this opening alone. Answers are queued
  // before the call, so the tests rely on clear() leaving them in place.
  void open(const QString& id) {
    ui.clear();
    openDocument(moduleDb(), id, QStringLiteral("USUARIO"), panel);
  }

  // Downloads land in the current directory, named by the identifier plus the row's extension,
  // such as 123.pdf.
  QString local(const QString& name) const { return QDir::current().filePath(name); }

  // Declared before panel because panel takes its address when constructed; members are destroyed
  // in reverse, so the panel also goes first.
  QWidget window;
  WaitPanel panel{&window, "Panel3", QStringLiteral("Aguarde Baixando arquivo ...")};
};

// Covers the answers given without a connection. An empty id or 0 ends silently, an unknown number
// such as 999 is answered like a row still to be sent, and document 2 is refused because its list
// names another login.
TEST_F(DocumentStore, ViewingRightsAndFilesNotYetSentNeverReachTheServer) {
  // No server runs: any connection attempt would show the connection error instead.
  insertConfig(testDb(), 92, QStringLiteral("127.0.0.1:1"));
  addDocument(1, QStringLiteral("N"));
  addDocument(2, QStringLiteral("E"));
  allow(2, QStringLiteral("OUTRO"));
  const struct {
    const char* id;
    QStringList messages;
  } cases[] = {
      {"", {}},
      {" 0 ", {}},
      {"1", {QStringLiteral("Pendente de envio de arquivo")}},
      {"999", {QStringLiteral("Pendente de envio de arquivo")}},
      {"1 OR 1=1", {QStringLiteral("Pendente de envio de arquivo")}},
      {"2", {QStringLiteral("Você não tem permissão de visualizar arquivo !")}},
  };
  for (const auto& c : cases) {
    open(QString::fromLatin1(c.id));
    EXPECT_EQ(ui.texts(Kind::Message), c.messages) << c.id;
    // Counts all recorded events and not just messages, so a wait, a question or an opening in
    // between would be noticed.
    EXPECT_EQ(ui.events().size(), size_t(c.messages.size())) << c.id;
  }
  // A listed login passes the check and goes on to the server.
  allow(2, QStringLiteral("USUARIO"));
  // Nothing listens on port 1, so getting the connection error here shows that the permission
  // check let this login through.
  open(QStringLiteral("2"));
  EXPECT_EQ(ui.texts(Kind::Message), QStringList{kConnectionError});
}

// Takes one document through four openings: fetched and opened, saved from the local copy, saved
// onto an existing file, and saved into a folder that does not exist. The blanks stored around E
// and typed around 123 do not matter.
TEST_F(DocumentStore, DownloadsThenOpensOrSavesACopyThatNeverReplacesAFile) {
  FtpServer server;
  useServer(server);
  writeFile(server.path(QStringLiteral("docs/123.pdf")), kContent);
  addDocument(123, QStringLiteral(" E "));

  ui.answerQuestion(false);  // not saved: opened with its program
  open(QStringLiteral(" 123 "));
  EXPECT_EQ(readFile(local(QStringLiteral("123.pdf"))), kContent);
  EXPECT_TRUE(ui.texts(Kind::Message).isEmpty());
  EXPECT_EQ(ui.texts(Kind::Question), QStringList{QStringLiteral("Deseja salvar arquivo")});
  EXPECT_EQ(ui.texts(Kind::ShellOpen), QStringList{local(QStringLiteral("123.pdf"))});
  // The wait of 3000 ms has to be recorded ahead of the question and the opening.
  EXPECT_EQ(ui.events().at(0).kind, Kind::Wait);
  EXPECT_EQ(ui.events().at(0).milliseconds, 3000);
  EXPECT_FALSE(panel.isVisible());

  // The local copy is used without any connection: the server is gone.
  server.stop();
  const QString target = QDir(work.path()).filePath(QStringLiteral("copia.pdf"));
  // Answers are used in the order they were queued, so the one about the local copy has to come
  // before the one about saving.
  ui.answerQuestion(true);  // use the local file
  ui.answerQuestion(true);  // save it
  ui.answerFile(target);
  open(QStringLiteral("123"));
  EXPECT_EQ(ui.texts(Kind::Question),
            (QStringList{QStringLiteral("Deseja usar arquivo local"), QStringLiteral("Deseja salvar arquivo")}));
  EXPECT_EQ(readFile(target), kContent);

  // Gives the target other bytes than the document's, so a copy that replaced it would show as the
  // 28 bytes of kContent.
  writeFile(target, "mine");
  ui.answerQuestion(true);
  ui.answerQuestion(true);
  ui.answerFile(target);
  open(QStringLiteral("123"));
  EXPECT_EQ(readFile(target), "mine");
  EXPECT_EQ(ui.texts(Kind::Message), QStringList{QStringLiteral("Arquivo já existe, nada foi copiado")});

  // A copy that fails says why.
  ui.answerQuestion(true);
  ui.answerQuestion(true);
  ui.answerFile(QDir(work.path()).filePath(QStringLiteral("sem-pasta/copia.pdf")));
  open(QStringLiteral("123"));
  // Ends the test before at(0) could read from an empty list. Only the start of the text is
  // compared, because the reason after the colon depends on the system.
  ASSERT_EQ(ui.texts(Kind::Message).size(), 1);
  EXPECT_TRUE(ui.texts(Kind::Message).at(0).startsWith(QStringLiteral("Arquivo não foi copiado: ")));
}

// The desktop would run a program or a script by its type: only documents are opened, the
// rest is refused with a message (and can still be saved). Every download is the user's alone.
TEST_F(DocumentStore, OnlyDocumentTypesAreOpenedWithTheDesktopAndDownloadsAreOwnerOnly) {
  FtpServer server;
  useServer(server);
  const struct {
    int id;
    const char* extension;
    const char* refusal;  // nullptr: opened
  } cases[] = {
      {1, ".PDF", nullptr},
      {2, ".docx", nullptr},
      {3, ".jpeg", nullptr},
      {4, ".exe", "arquivos do tipo .exe"},
      {5, ".sh", "arquivos do tipo .sh"},
      {6, ".html", "arquivos do tipo .html"},
      {7, ".xlsm", "arquivos do tipo .xlsm"},
      {8, "", "arquivos sem extensão"},
  };
  // The file name joins both columns: 1 and .PDF give 1.PDF, which also shows that upper case is
  // accepted, and 8 with an empty extension gives plain 8.
  for (const auto& c : cases) {
    const QString name = QString::number(c.id) + QString::fromLatin1(c.extension);
    writeFile(server.path(QStringLiteral("docs/") + name), kContent);
    addDocument(c.id, QStringLiteral("E"), QString::fromLatin1(c.extension));
    ui.answerQuestion(false);  // not saved: opened
    open(QString::number(c.id));
    // Compares the whole mask rather than testing bits: it is mode 0600, with Qt's User flags for
    // the running user, so one extra group, other or execute bit fails.
    EXPECT_EQ(QFile::permissions(local(name)),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser)
        << name.toStdString();
    // A refused file has still been downloaded, which is why the check of its permissions above
    // applies to both branches.
    if (c.refusal) {
      EXPECT_TRUE(ui.texts(Kind::ShellOpen).isEmpty()) << name.toStdString();
      ASSERT_EQ(ui.texts(Kind::Message).size(), 1) << name.toStdString();
      EXPECT_EQ(ui.texts(Kind::Message).front(),
                QStringLiteral("Por segurança, %1 não são abertos pelo sistema. Para usar este, responda Sim em "
                               "\"Deseja salvar arquivo\" e grave uma cópia.")
                    .arg(QString::fromUtf8(c.refusal)));
    } else {
      EXPECT_EQ(ui.texts(Kind::ShellOpen), QStringList{local(name)});
      EXPECT_TRUE(ui.texts(Kind::Message).isEmpty()) << name.toStdString();
    }
  }
}

TEST_F(DocumentStore, ACancelledSaveDialogCopiesNothingAndOpensNothing) {
  FtpServer server;
  useServer(server);
  writeFile(server.path(QStringLiteral("docs/123.pdf")), kContent);
  addDocument(123, QStringLiteral("E"));
  ui.answerQuestion(true);  // save it
  ui.answerFile(QString());
  open(QStringLiteral("123"));
  EXPECT_EQ(ui.texts(Kind::SaveFile).size(), 1);
  EXPECT_TRUE(ui.texts(Kind::Message).isEmpty());
  EXPECT_TRUE(ui.texts(Kind::ShellOpen).isEmpty());
  EXPECT_EQ(QDir::current().entryList(QDir::Files), QStringList{QStringLiteral("123.pdf")});  // the download only
}

// A refused login gives the connection error, and trouble after the login the download error. A
// server without the size command belongs to the second kind even though the file is there.
TEST_F(DocumentStore, FailedDownloadsAreReported) {
  const struct {
    const char* what;
    FtpServer::Mode mode;
    bool fileOnServer;
    QString message;
  } cases[] = {
      {"login refused", FtpServer::Mode::RefuseLogins, true, kConnectionError},
      {"no file on the server", FtpServer::Mode::Normal, false, kDownloadError},
      {"server tells no sizes", FtpServer::Mode::NoSizeCommand, true, kDownloadError},
  };
  addDocument(5, QStringLiteral("E"));
  for (const auto& c : cases) {
    FtpServer server(c.mode);
    useServer(server);
    if (c.fileOnServer)
      writeFile(server.path(QStringLiteral("docs/5.pdf")), kContent);
    // A 5.pdf left by an earlier case would bring up the question about the local copy, and the
    // case would not test the download.
    QFile::remove(local(QStringLiteral("5.pdf")));
    open(QStringLiteral("5"));
    EXPECT_EQ(ui.texts(Kind::Message), QStringList{c.message}) << c.what;
    EXPECT_TRUE(ui.texts(Kind::Question).isEmpty()) << c.what;
  }
}

// A broken transfer has to end with the download error and an empty directory, because a leftover
// 5.pdf would be offered as the document at the next opening.
TEST_F(DocumentStore, AnIncompleteDownloadLeavesNoFileThatPassesForTheDocument) {
  // The text has 9 bytes; 11112 repeats make 100008, cut to exactly 100000.
  const QByteArray content = QByteArray("%PDF-1.4 ").repeated(11112).left(100000);
  const struct {
    const char* what;
    FtpServer::Mode mode;
  } cases[] = {
      {"the server lies about the size", FtpServer::Mode::DoubleSize},
      {"the server cuts the transfer", FtpServer::Mode::CutDownloads},
  };
  addDocument(5, QStringLiteral("E"));
  for (const auto& c : cases) {
    FtpServer server(c.mode);
    useServer(server);
    writeFile(server.path(QStringLiteral("docs/5.pdf")), content);
    QFile::remove(local(QStringLiteral("5.pdf")));
    open(QStringLiteral("5"));
    EXPECT_EQ(ui.texts(Kind::Message), QStringList{kDownloadError}) << c.what;
    EXPECT_FALSE(QFileInfo::exists(local(QStringLiteral("5.pdf")))) << c.what;
    // Lists the whole directory, so a partial file kept under a temporary name would be caught as
    // well.
    EXPECT_EQ(QDir::current().entryList(QDir::Files), QStringList{}) << c.what;

    // The next attempt does not offer a local copy.
    open(QStringLiteral("5"));
    EXPECT_FALSE(ui.texts(Kind::Question).contains(QStringLiteral("Deseja usar arquivo local"))) << c.what;
  }
}

// The row's tamanho decides whether a local copy is good enough: 10 bytes on disk against 28
// recorded leads to a new download without a question. Afterwards the lengths agree and the copy
// is offered.
TEST_F(DocumentStore, ALocalCopyOfAnotherSizeThanTheUploadIsFetchedAgain) {
  FtpServer server;
  useServer(server);
  writeFile(server.path(QStringLiteral("docs/6.pdf")), kContent);
  addDocument(6, QStringLiteral("E"));
  testDb().prepare(QStringLiteral("UPDATE documentos_controle SET tamanho = :t WHERE id = 6"))
      .bind(QStringLiteral("t"), kContent.size())
      .exec();
  writeFile(local(QStringLiteral("6.pdf")), kContent.left(10));  // an old cut download

  ui.answerQuestion(false);  // open it
  open(QStringLiteral("6"));
  EXPECT_EQ(ui.texts(Kind::Question), QStringList{QStringLiteral("Deseja salvar arquivo")});
  EXPECT_EQ(readFile(local(QStringLiteral("6.pdf"))), kContent);

  // Now whole, it is offered.
  ui.answerQuestion(true);
  ui.answerQuestion(false);
  open(QStringLiteral("6"));
  EXPECT_EQ(ui.texts(Kind::Question),
            (QStringList{QStringLiteral("Deseja usar arquivo local"), QStringLiteral("Deseja salvar arquivo")}));
}

// The stored extension becomes part of a file name, so path separators, line breaks, a doubled dot
// and characters that Windows forbids in names are turned down before the server is contacted.
TEST_F(DocumentStore, AnUnsafeStoredExtensionIsRefusedByNameBeforeAnyConnection) {
  insertConfig(testDb(), 92, QStringLiteral("127.0.0.1:1"));  // no server: a connection would say so
  const char* extensions[] = {"/../x", "\\x", "..pdf", ".pdf\r\n", ".p:df", ".p*", ".p?", ".p\"", ".p<", ".p>", ".p|"};
  int id = 40;
  for (const char* extension : extensions) {
    // The ids run from 41 to 51, a row of its own for each of the eleven extensions, so no earlier
    // row is opened again.
    addDocument(++id, QStringLiteral("E"), QString::fromLatin1(extension));
    open(QString::number(id));
    const QStringList messages = ui.texts(Kind::Message);
    ASSERT_EQ(messages.size(), 1) << extension;
    EXPECT_TRUE(messages.at(0).contains(QStringLiteral("extensão"))) << messages.at(0).toStdString();
    // The message has to quote the extension exactly as stored, even with its line break, so that
    // the row at fault can be recognised.
    EXPECT_TRUE(messages.at(0).contains(QString::fromLatin1(extension))) << messages.at(0).toStdString();
    EXPECT_NE(messages.at(0), kConnectionError);
  }
}

// A directory with a leading slash reaches the server unchanged as CWD /docs. One that does not
// exist counts as a failed download, since the login itself succeeded.
TEST_F(DocumentStore, AbsoluteAndMissingRemoteDirectories) {
  FtpServer server;
  useServer(server);
  writeFile(server.path(QStringLiteral("docs/9.pdf")), kContent);
  addDocument(9, QStringLiteral("E"));
  setDirectory(QStringLiteral("/docs"));
  ui.answerQuestion(false);
  open(QStringLiteral("9"));
  EXPECT_EQ(readFile(local(QStringLiteral("9.pdf"))), kContent);
  EXPECT_TRUE(server.commands().contains(QStringLiteral("CWD /docs"))) << server.commands().join(u' ').toStdString();
  // One login for the whole download.
  EXPECT_EQ(server.commands().filter(QRegularExpression(QStringLiteral("^USER "))).size(), 1);

  // With the file still there, the second opening would ask about the local copy instead of trying
  // the new directory.
  QFile::remove(local(QStringLiteral("9.pdf")));
  setDirectory(QStringLiteral("/sumiu"));
  open(QStringLiteral("9"));
  EXPECT_EQ(ui.texts(Kind::Message), QStringList{kDownloadError});
  EXPECT_FALSE(QFileInfo::exists(local(QStringLiteral("9.pdf"))));
}

// Only the extension of the local name is used, with its case kept: 7 and .JPG become 7.JPG, the
// name an opening later builds from the row's extencao. A finished transfer sets st to E and
// tamanho to the 28 bytes sent, the size that later openings compare a local copy with.
TEST_F(DocumentStore, UploadStoresIdentifierPlusTheLocalExtensionAndMarksTheRowSent) {
  FtpServer server;
  useServer(server);
  addDocument(7, QStringLiteral("N"), QStringLiteral(".JPG"));
  const QString file = QDir(work.path()).filePath(QStringLiteral("foto da carga.JPG"));
  writeFile(file, kContent);

  EXPECT_EQ(uploadDocumentFile(moduleDb(), 7, file, panel), UploadOutcome::Sent);
  EXPECT_EQ(readFile(server.path(QStringLiteral("docs/7.JPG"))), kContent);
  SqlQuery row = testDb().prepare(QStringLiteral("SELECT st, tamanho FROM documentos_controle WHERE id = 7"));
  row.exec();
  ASSERT_TRUE(row.next());
  EXPECT_EQ(row.value(QStringLiteral("st")).toString(), QStringLiteral("E"));
  EXPECT_EQ(row.value(QStringLiteral("tamanho")).toLongLong(), kContent.size());
  EXPECT_FALSE(panel.isVisible());

  // A missing local file fails the transfer and leaves the row as it was.
  addDocument(8, QStringLiteral("N"));
  // The server is still running here, which separates this TransferFailed from the NoConnection
  // expected after stop().
  EXPECT_EQ(uploadDocumentFile(moduleDb(), 8, QDir(work.path()).filePath(QStringLiteral("gone.pdf")), panel),
            UploadOutcome::TransferFailed);
  server.stop();
  // uploadDocumentFile is called without open(), so the events of the attempt before have to be
  // cleared by hand.
  ui.clear();
  EXPECT_EQ(uploadDocumentFile(moduleDb(), 8, file, panel), UploadOutcome::NoConnection);
  EXPECT_EQ(ui.texts(Kind::Message), QStringList{kConnectionError});
  // Read once after both failed attempts, so a change of st by either of them would show.
  SqlQuery unsent = testDb().prepare(QStringLiteral("SELECT st FROM documentos_controle WHERE id = 8"));
  unsent.exec();
  ASSERT_TRUE(unsent.next());
  EXPECT_EQ(unsent.value(QStringLiteral("st")).toString(), QStringLiteral("N"));
  EXPECT_FALSE(panel.isVisible());
}

// With [documentos] tls=required in quintora.ini the store is reached over FTPS only: a
// server that cannot do TLS gets no login and the row stays unsent.
TEST_F(DocumentStore, WithFtpsRequiredDocumentsGoEncryptedOrNotAtAll) {
  const TestCertificates& certs = testCertificates();
  // Has to be in the working directory before the first transfer; ca names the authority against
  // which the secure server's certificate is checked.
  writeFile(local(QStringLiteral("quintora.ini")), "[documentos]\ntls=required\nca=" + certs.ca.toUtf8() + "\n");
  addDocument(7, QStringLiteral("N"));
  const QString file = QDir(work.path()).filePath(QStringLiteral("nota.pdf"));
  writeFile(file, kContent);
  {
    FtpServer secure(FtpServer::Mode::Normal, certs.serverCert, certs.serverKey);
    useServer(secure);
    EXPECT_EQ(uploadDocumentFile(moduleDb(), 7, file, panel), UploadOutcome::Sent);
    EXPECT_EQ(readFile(secure.path(QStringLiteral("docs/7.pdf"))), kContent);
    // AUTH TLS must be the very first command, since a USER sent ahead of it would travel
    // unencrypted.
    EXPECT_EQ(secure.commands().value(0), QStringLiteral("AUTH TLS"));
  }
  addDocument(8, QStringLiteral("N"));
  FtpServer plain;
  useServer(plain);
  ui.clear();
  EXPECT_EQ(uploadDocumentFile(moduleDb(), 8, file, panel), UploadOutcome::NoConnection);
  EXPECT_EQ(ui.texts(Kind::Message), QStringList{kConnectionError});
  EXPECT_TRUE(plain.commands().filter(QRegularExpression(QStringLiteral("^(USER|PASS) "))).isEmpty());
  EXPECT_FALSE(QFile::exists(plain.path(QStringLiteral("docs/8.pdf"))));
}

// At 64 KB a second the 512 KB take about 8 seconds, so a click after 1.8 seconds falls well
// inside the transfer. The timer can fire only because the transfer lets events run while it
// waits.
TEST_F(DocumentStore, ALongTransferCanBeCancelledAndRecordsNothing) {
  FtpServer server(FtpServer::Mode::SlowTransfers);  // 64 KB a second
  useServer(server);
  addDocument(8, QStringLiteral("N"));
  const QString file = QDir(work.path()).filePath(QStringLiteral("grande.pdf"));
  writeFile(file, QByteArray(512 * 1024, 'x'));
  QTimer::singleShot(1800, &window, [&] { panel.cancelar->click(); });
  window.show();
  EXPECT_EQ(uploadDocumentFile(moduleDb(), 8, file, panel), UploadOutcome::Cancelled);
  EXPECT_EQ(ui.texts(Kind::Message), QStringList{QStringLiteral("Envio cancelado")});
  SqlQuery row = testDb().prepare(QStringLiteral("SELECT st FROM documentos_controle WHERE id = 8"));
  row.exec();
  ASSERT_TRUE(row.next());
  EXPECT_EQ(row.value(QStringLiteral("st")).toString(), QStringLiteral("N"));
  EXPECT_FALSE(panel.isVisible());

  // The download of a big file stops the same way and leaves no file behind.
  writeFile(server.path(QStringLiteral("docs/9.pdf")), QByteArray(512 * 1024, 'y'));
  addDocument(9, QStringLiteral("E"));
  QTimer::singleShot(1800, &window, [&] { panel.cancelar->click(); });
  open(QStringLiteral("9"));
  // Unlike a cancelled upload, which reports Envio cancelado, a cancelled download ends without a
  // message.
  EXPECT_TRUE(ui.texts(Kind::Message).isEmpty());
  // The pattern also finds a partial file whose name continues after .pdf.
  EXPECT_EQ(QDir::current().entryList({QStringLiteral("9.pdf*")}, QDir::Files), QStringList{});
}

// The click comes after 1.5 seconds and the greeting after 12, so both attempts are given up
// before the client can log in. Meanwhile the panel has to keep clicks away from the rest of the
// window.
TEST_F(DocumentStore, ThePanelHoldsFromTheConnectSoASlowGreetingCanBeCancelled) {
  FtpServer server(FtpServer::Mode::SlowGreeting);  // greets after 12 s
  useServer(server);
  addDocument(8, QStringLiteral("N"));
  addDocument(9, QStringLiteral("E"));
  const QString file = QDir(work.path()).filePath(QStringLiteral("nota.pdf"));
  writeFile(file, kContent);
  // Created before window.show() so that it appears together with the window, which owns and
  // deletes it.
  auto* other = new QPushButton(QStringLiteral("Salvar"), &window);
  int otherClicks = 0;
  QObject::connect(other, &QPushButton::clicked, [&] { ++otherClicks; });
  window.show();
  QStringList seenWhileConnecting;
  const auto cancelSoon = [&] {
    // A click on the window waits in the queue; the connect lets it run, the panel swallows it.
    const QPointF centre = QRectF(other->rect()).center();
    // A press and a release on the same spot make one click. postEvent takes ownership of the
    // events, so they have to come from new.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
      QCoreApplication::postEvent(other, new QMouseEvent(type, centre, other->mapToGlobal(centre), Qt::LeftButton,
                                                         type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                         Qt::NoModifier));
    // Takes the note before cancelling: 1 1 0 means panel visible, cancel button visible and no
    // click counted on the other button.
    QTimer::singleShot(1500, &window, [&] {
      seenWhileConnecting << QStringLiteral("%1 %2 %3").arg(panel.isVisible()).arg(panel.cancelar->isVisible()).arg(otherClicks);
      panel.cancelar->click();
    });
  };
  cancelSoon();
  EXPECT_EQ(uploadDocumentFile(moduleDb(), 8, file, panel), UploadOutcome::Cancelled);
  EXPECT_EQ(ui.texts(Kind::Message), QStringList{QStringLiteral("Envio cancelado")});
  cancelSoon();
  open(QStringLiteral("9"));
  EXPECT_TRUE(ui.texts(Kind::Message).isEmpty());
  EXPECT_EQ(QDir::current().entryList({QStringLiteral("9.pdf*")}, QDir::Files), QStringList{});

  // One entry for the upload and one for the download; a missing entry would mean that the timer
  // did not run during that attempt.
  EXPECT_EQ(seenWhileConnecting, (QStringList{QStringLiteral("1 1 0"), QStringLiteral("1 1 0")}));
  EXPECT_EQ(otherClicks, 0);
  EXPECT_FALSE(panel.isVisible());
  // Given up on before the login: nothing was sent, and the row stays unsent.
  EXPECT_EQ(server.commands(), QStringList{});
  SqlQuery row = testDb().prepare(QStringLiteral("SELECT st FROM documentos_controle WHERE id = 8"));
  row.exec();
  ASSERT_TRUE(row.next());
  EXPECT_EQ(row.value(QStringLiteral("st")).toString(), QStringLiteral("N"));
}

// The number is text with leading zeros and no fixed width: 001 for an empty table, 000124 when
// the highest is 123. toInt() turns the latter into 124.
TEST_F(DocumentStore, NextNumberExtensionAndTheLocalHostFile) {
  EXPECT_EQ(nextDocumentNumber(moduleDb()), QStringLiteral("001"));
  addDocument(123, QStringLiteral("E"));
  EXPECT_EQ(nextDocumentNumber(moduleDb()), QStringLiteral("000124"));

  EXPECT_EQ(documentExtension(QStringLiteral("/tmp/Nota Fiscal.PDF")), QStringLiteral(".PDF"));
  // A name without a dot gives no extension. QString treats null and empty as equal, so this check
  // accepts either.
  EXPECT_EQ(documentExtension(QStringLiteral("/tmp/LEIAME")), QString());

  insertConfig(testDb(), 92, QStringLiteral("ftp.empresa.com.br"));
  insertConfig(testDb(), 95, QStringLiteral(" docs "));
  // A host without a port falls back to 21, the standard FTP port, and the blanks around the
  // directory are dropped.
  DocumentStoreSettings settings = documentStoreSettings(moduleDb());
  EXPECT_EQ(settings.ftp.host, QStringLiteral("ftp.empresa.com.br"));
  EXPECT_EQ(settings.ftp.port, 21);
  EXPECT_EQ(settings.directory, QStringLiteral("docs"));
  // Written between two calls, so the settings have to be read afresh each time. The first line,
  // trimmed, replaces the host from the database, and the line after it is ignored.
  writeFile(local(QStringLiteral("ftplocal.ini")), "  192.168.0.10  \r\nignored\r\n");
  settings = documentStoreSettings(moduleDb());
  EXPECT_EQ(settings.ftp.host, QStringLiteral("192.168.0.10"));
}

}  // namespace
