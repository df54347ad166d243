/*
 * Drives the launcher's update window against a local FTP server and a scripted Ui that records
 * messages and program runs. Each test puts a package on the server, confirms the update question
 * and clicks the button; the launcher then downloads, checks the signature, asks for the
 * installation and reports the outcome. Answers must be scripted before the click, since the whole
 * update is over when it returns. The recorded events, the window's visibility and the files left
 * in the working folder are then compared with what is expected.
 */
#include "launcher/install_layout.h"
#include "launcher/senhafornecedor.h"
#include "tests/launcher/launcher_fixture.h"
#include "tests/support/files.h"
#include "tests/support/ftp_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

// An installed launcher: the update brings the company's package and has the system
// install it. pkexec is the one thing not run here; the scripted Ui answers for it.
class PackageUpdate : public Launcher {
protected:
  void startUpdate(Tsenhafornecedor& window) {
    // The answer has to be waiting before the click, because the question comes up while click()
    // is still running.
    ui.answerQuestion(true);
    window.SpeedButton1->click();
  }
  QString package() const { return local(QStringLiteral("lanvero.deb")); }
  // Nothing of the download stays in the working folder.
  void expectNothingLeft() const {
    // The empty suffix stands for the package itself; the other two are the partial download and
    // the signature.
    for (const char* suffix : {"", ".parcial", ".sig"})
      EXPECT_FALSE(QFile::exists(package() + QLatin1String(suffix))) << suffix;
  }
  // Gives the program names only; the arguments stay in the recorded event.
  QStringList runs() const { return ui.texts(UiEvent::Kind::RunProgram); }
};

QString serverPackage(const FtpServer& ftp) {
  // Creates the folder but not the package, so each test decides what is served there, if
  // anything.
  EXPECT_TRUE(QDir().mkpath(ftp.path(QStringLiteral("atualizacao"))));
  return ftp.path(QStringLiteral("atualizacao/lanvero.deb"));
}

const QString kInstalled =
    QStringLiteral("A atualização do Lanvero foi instalada. Abra o Lanvero novamente para usar a nova versão.");

TEST_F(PackageUpdate, DownloadsTheSignedPackageAndHasTheSystemInstallIt) {
  FtpServer ftp;
  const QByteArray release = debianPackage(QStringLiteral("lanvero"), QStringLiteral("2.0.3"));
  publish(serverPackage(ftp), release);
  publish(ftp.path(QStringLiteral("Nubra")), "127.0.0.1");
  // Placed beforehand so that the end of the test can show the package update leaves this file
  // untouched.
  writeFile(local(QStringLiteral("Rolvant.exe")), "an old updater");
  Tsenhafornecedor window(settingsFor(ftp), UpdateRoad::Package);
  window.show();
  // Lets the events queued by show() run first, so the next check proves that opening the window
  // alone asks and runs nothing.
  QCoreApplication::processEvents();
  ASSERT_TRUE(ui.events().empty());
  // In pkexec's place, the root helper's own checks on exactly the files it was handed.
  QByteArray handed;
  ui.answerProgram([&](const QString&, const QStringList& arguments) {
    // Read during the run, because the launcher deletes the package afterwards. Argument 0 is the
    // helper's path, 1 the package and 2 the signature; value() gives an empty string if one is
    // absent.
    handed = readFile(arguments.value(1));
    // mid(1) drops the helper's path and keeps the two files, so the real helper gets --check, the
    // test key and installed version 2.0.2, then package and signature. 2.0.3 is newer, so it
    // answers 0 and the launcher takes the update as installed.
    return runProgramToEnd(packageInstaller(),
                           QStringList{QStringLiteral("--check"), QStringLiteral("--key"), SigningKeys::company().publicKey(),
                                       QStringLiteral("--installed"), QStringLiteral("2.0.2")} +
                               arguments.mid(1));
  });
  startUpdate(window);
  // Must stop the test on failure: the search below is dereferenced without a check and needs one
  // such event to exist.
  ASSERT_EQ(runs(), QStringList{QStringLiteral("/usr/bin/pkexec")});
  const UiEvent& run = *std::find_if(ui.events().begin(), ui.events().end(),
                                     [](const UiEvent& e) { return e.kind == UiEvent::Kind::RunProgram; });
  EXPECT_EQ(run.arguments, (QStringList{packageInstallerPath(), package(), package() + QStringLiteral(".sig")}));
  EXPECT_TRUE(packageInstallerPath().endsWith(QStringLiteral("/libexec/lanvero/instalar-atualizacao")));
  // The downloaded file must match the served one byte for byte, or its signature would not hold.
  EXPECT_EQ(handed, release);
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{kInstalled});
  EXPECT_TRUE(ui.texts(UiEvent::Kind::StartProgram).isEmpty());
  EXPECT_EQ(readFile(local(QStringLiteral("Rolvant.exe"))), QByteArray("an old updater"));  // no updater fetched
  expectNothingLeft();
  EXPECT_FALSE(window.isVisible());  // the new release starts with the next opening
}

// A package the company's key did not sign is deleted and nothing is run, even where the
// settings take unsigned updaters.
TEST_F(PackageUpdate, AnUnsignedOrTamperedPackageIsDeletedAndNothingRuns) {
  // A well-formed package with a newer version, so only the signature can be the reason for the
  // refusal.
  const QByteArray release = debianPackage(QStringLiteral("lanvero"), QStringLiteral("2.0.3"));
  const struct {
    const char* what;
    std::function<void(const QString& path)> serve;
  } cases[] = {
      {"unsigned", [&](const QString& path) { writeFile(path, release); }},
      {"signed, then changed",
       [&](const QString& path) {
         publish(path, release);
         // Overwrites the package but leaves the signature made for 2.0.3 beside it. The higher
         // version 9.9 must not help.
         writeFile(path, debianPackage(QStringLiteral("lanvero"), QStringLiteral("9.9")));
       }},
      {"signed by another key",
       [&](const QString& path) {
         writeFile(path, release);
         SigningKeys::stranger().sign(path);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new server for each case, so a signature served in one cannot turn up in the next.
    FtpServer ftp;
    c.serve(serverPackage(ftp));
    LauncherSettings settings = settingsFor(ftp);
    // This setting must have no effect on packages: the unsigned case is refused with the same
    // message as the other two.
    settings.acceptUnsigned = true;
    ui.clear();
    Tsenhafornecedor window(settings, UpdateRoad::Package);
    startUpdate(window);
    EXPECT_EQ(ui.texts(UiEvent::Kind::Message),
              QStringList{QStringLiteral("O pacote da atualização lanvero.deb baixado não tem uma assinatura válida da "
                                         "empresa: foi apagado e não foi usado.")});
    EXPECT_TRUE(runs().isEmpty());
    EXPECT_TRUE(ui.texts(UiEvent::Kind::StartProgram).isEmpty());
    expectNothingLeft();
  }
}

// What the system and the root helper answered, told to the user; only an installed
// release closes the launcher.
TEST_F(PackageUpdate, TheInstallersAnswerIsToldToTheUser) {
  const QString notAuthorised =
      QStringLiteral("A instalação da atualização não foi autorizada pelo administrador: nada foi instalado.");
  const struct {
    const char* what;
    // Holds whether the program could be started, its exit code and its error text. The first
    // value matters: -1 after a start means the installer was interrupted, while -1 without one
    // means pkexec could not be run.
    ProgramRun answer;
    // For a refusal by the helper, the text after its "instalar-atualizacao: " prefix is passed on
    // and the apt line before it is dropped. Without any error text, the message gives the exit
    // code instead, such as 3.
    QString message;
  } cases[] = {
      {"installed", {true, 0, {}}, kInstalled},
      {"the consent dialog dismissed", {true, 126, {}}, notAuthorised},
      {"the administrator's password refused", {true, 127, QStringLiteral("Error executing command as another user: Not authorized\n")},
       notAuthorised},
      {"refused by the helper",
       {true, 1,
        QStringLiteral("E: algo do apt\ninstalar-atualizacao: o pacote assinado traz a versão 2.0.2, que não é mais nova "
                       "que a instalada (2.0.2): nada foi instalado.\n")},
       QStringLiteral("A atualização não foi instalada: o pacote assinado traz a versão 2.0.2, que não é mais nova que a "
                      "instalada (2.0.2): nada foi instalado.")},
      {"failed without a word", {true, 3, {}},
       QStringLiteral("A atualização não foi instalada (o instalador terminou com o código 3).")},
      {"killed", {true, -1, {}}, QStringLiteral("A atualização não foi instalada: o instalador foi interrompido.")},
      {"no pkexec on the system", {false, -1, {}},
       QStringLiteral("Não foi possível pedir a autorização do administrador (pkexec) para instalar a atualização: nada "
                      "foi instalado.")},
  };
  // One server does for all cases, since only the scripted answer changes and the served package
  // stays as it is.
  FtpServer ftp;
  publish(serverPackage(ftp), debianPackage(QStringLiteral("lanvero"), QStringLiteral("2.0.3")));
  publish(ftp.path(QStringLiteral("Nubra")), "127.0.0.1");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui.clear();
    Tsenhafornecedor window(settingsFor(ftp), UpdateRoad::Package);
    window.show();
    QCoreApplication::processEvents();
    // Drops whatever was recorded while the window opened, so the single run and the single
    // message counted below come from the click.
    ui.clear();
    ui.answerProgram(c.answer);
    startUpdate(window);
    EXPECT_EQ(runs().size(), 1);
    EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{c.message});
    // Every case but the first has a nonzero code, including -1, and must leave the window open.
    EXPECT_EQ(window.isVisible(), c.answer.exitCode != 0);
    // The downloaded files go even when the installation was refused or never started, so a later
    // attempt begins with a new download.
    expectNothingLeft();
  }
}

TEST_F(PackageUpdate, AStalledDownloadEndsWithAMessageAndRunsNothing) {
  // The server accepts the transfer and does not report an error, so the launcher has to give up
  // by itself for the click to return.
  FtpServer ftp(FtpServer::Mode::StalledTransfers);  // 2 bytes a second
  publish(serverPackage(ftp), debianPackage(QStringLiteral("lanvero"), QStringLiteral("2.0.3")));
  Tsenhafornecedor window(settingsFor(ftp), UpdateRoad::Package);
  startUpdate(window);
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message),
            QStringList{QStringLiteral("O servidor de atualização parou de enviar o pacote da atualização. Tente "
                                       "novamente !!, verifique sua conexão")});
  EXPECT_TRUE(runs().isEmpty());
  expectNothingLeft();
}

// A package larger than the root helper takes is refused by the size the server gives,
// before a byte of it comes over.
TEST_F(PackageUpdate, APackageLargerThanTheInstallerTakesIsNotBroughtOver) {
  FtpServer ftp;
  QFile huge(serverPackage(ftp));
  // 256 * 1024 * 1024 is 268435456 bytes, and one more makes this the smallest size over the
  // limit. Resizing sets the length without writing that much data.
  ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(256LL * 1024 * 1024 + 1));  // sparse
  huge.close();
  Tsenhafornecedor window(settingsFor(ftp), UpdateRoad::Package);
  startUpdate(window);
  // No signature is served either, yet the message speaks of the size, so the size is judged
  // before the signature.
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message),
            QStringList{QStringLiteral("O pacote da atualização lanvero.deb passa de 256 MB e foi recusado: nada foi "
                                       "instalado.")});
  EXPECT_TRUE(runs().isEmpty());
  expectNothingLeft();
}

}  // namespace
