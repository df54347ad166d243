/*
 * Presses the launcher's update button against a local FTP server and checks the files left on
 * disk, what the user is told and whether the new program starts. Each test puts an updater on the
 * server, with a signature through publish or without one through writeFile, builds a window from
 * settingsFor and calls startUpdate. The scripted ui of the fixture gives the answer to the
 * question and records messages, waits and program starts, and the checks read that record. A case
 * that reuses the fixture must clear the record and put the old updater back first.
 */
#include "launcher/senhafornecedor.h"
#include "shared/core/wait_panel.h"
#include "tests/launcher/launcher_fixture.h"
#include "tests/support/files.h"
#include "tests/support/ftp_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

class SelfUpdate : public Launcher {
protected:
  // The answer is set before the click, because the click returns only when the update has ended.
  // That is why the tests can check files and events on the next line.
  void startUpdate(Tsenhafornecedor& window) {
    ui.answerQuestion(true);
    window.SpeedButton1->click();
  }
  QString updater() const { return local(QStringLiteral("Rolvant.exe")); }
  // Nothing of a download is left beside the updater.
  void expectNoLeftovers() const {
    // The names are built on the updater's full name, so these are Rolvant.exe.parcial and
    // Rolvant.exe.sig.
    EXPECT_FALSE(QFile::exists(updater() + QStringLiteral(".parcial")));
    EXPECT_FALSE(QFile::exists(updater() + QStringLiteral(".sig")));
  }
};

// The updater the server holds: a script that leaves a mark beside itself when it runs.
const QByteArray kMarkingUpdater = "#!/bin/sh\necho started > \"$(dirname \"$0\")/rolvant.mark\"\n";

// Whether the started program left its mark within a few seconds.
bool markAppears(const QString& path) {
  // The started program is a process of its own, so its mark can come after the click has
  // returned. The loop looks every 20 ms and gives up after 10 s.
  QDeadlineTimer deadline(10000);
  while (!QFile::exists(path) && !deadline.hasExpired())
    QThread::msleep(20);
  // Looks once more, so that a mark made just as the time runs out still counts.
  return QFile::exists(path);
}

// Also makes the update folder on the server. A test that never calls this has a server without
// that folder, and AMissingUpdaterKeepsTheOldOneAndReportsTheError relies on it.
QString serverUpdater(const FtpServer& ftp) {
  EXPECT_TRUE(QDir().mkpath(ftp.path(QStringLiteral("atualizacao"))));
  return ftp.path(QStringLiteral("atualizacao/Rolvant.exe"));
}

TEST_F(SelfUpdate, DownloadsWaitsAndStartsTheUpdater) {
  FtpServer ftp;
  const QByteArray program = kMarkingUpdater;
  publish(serverUpdater(ftp), program);
  // The window's start fetches Nubra, so a signed one is published for a start that leaves no
  // events.
  publish(ftp.path(QStringLiteral("Nubra")), "127.0.0.1");
  writeFile(updater(), "an old updater");
  Tsenhafornecedor window(settingsFor(ftp));
  window.show();
  QCoreApplication::processEvents();  // the window's start runs first
  // The record has to be empty here, so that the events read below all belong to the update.
  ASSERT_TRUE(ui.events().empty());
  ASSERT_TRUE(window.Timer1->isActive());
  startUpdate(window);
  EXPECT_FALSE(window.Timer1->isActive());  // no release check inside the update
  EXPECT_EQ(readFile(updater()), program);
  // The bar counts bytes: its maximum is the size of the file on the server.
  EXPECT_EQ(window.ProgressBar1->maximum(), program.size());
  EXPECT_TRUE(window.Panel1->isHidden());
  ASSERT_EQ(ui.texts(UiEvent::Kind::StartProgram), QStringList{updater()});
  // Counted from the end, so the question and other earlier events do not matter: the 3000 ms wait
  // is next to last and the start of the program comes after it.
  EXPECT_EQ(ui.events().at(ui.events().size() - 2).kind, UiEvent::Kind::Wait);
  EXPECT_EQ(ui.events().at(ui.events().size() - 2).milliseconds, 3000);
  // Qt reports the owner's bits a second time as those of the current user, so a file of mode 0700
  // shows all six flags.
  EXPECT_EQ(QFile::permissions(updater()),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser |
                QFileDevice::WriteUser | QFileDevice::ExeUser);  // the owner's alone
  expectNoLeftovers();
  // The event only tells that a start was asked for; the mark proves that the downloaded script
  // really ran.
  EXPECT_TRUE(markAppears(local(QStringLiteral("rolvant.mark"))));
  EXPECT_FALSE(window.isVisible());  // the launcher ends
}

// An updater that the company's key did not sign is deleted and never run, with a message;
// the earlier updater stays.
TEST_F(SelfUpdate, ATamperedOrUnsignedUpdaterIsDeletedAndNeverRun) {
  const QString refused =
      QStringLiteral("O atualizador Rolvant.exe baixado não tem uma assinatura válida da empresa: foi apagado e não foi usado.");
  const QString noKey = QStringLiteral("A chave pública das atualizações (%1) não foi encontrada ou não é uma chave "
                                       "Ed25519: O atualizador Rolvant.exe baixado não foi usado. Instale a chave da "
                                       "empresa nesse caminho.");
  // Each case puts the updater on the server in its own way and names the one message expected. A
  // bad signature gives the refusal, an unusable public key the message with that key's path.
  const struct {
    const char* what;
    std::function<void(const QString& path)> serve;
    QString publicKey;  // empty: the company's
    QString message;
  } cases[] = {
      {"unsigned", [](const QString& path) { writeFile(path, kMarkingUpdater); }, {}, refused},
      {"signed, then changed",
       [](const QString& path) {
         // publish leaves the file and its signature; the second write changes the file alone, so
         // the signature no longer fits it.
         publish(path, kMarkingUpdater);
         writeFile(path, kMarkingUpdater + "rm -rf \"$HOME/dados\"\n");
       },
       {}, refused},
      {"signed by another key",
       [](const QString& path) {
         // The signature fits the file, but the key is not the company's: having a matching
         // signature is not enough.
         writeFile(path, kMarkingUpdater);
         SigningKeys::stranger().sign(path);
       },
       {}, refused},
      {"the signature of another file",
       [](const QString& path) {
         // Here the company's key did sign, but other contents. The copy finds no Rolvant.exe.sig
         // in its way, since writeFile makes none.
         publish(path + QStringLiteral(".old"), "an older release");
         writeFile(path, kMarkingUpdater);
         QFile::copy(path + QStringLiteral(".old.sig"), path + QStringLiteral(".sig"));
       },
       {}, refused},
      {"no public key installed", [](const QString& path) { publish(path, kMarkingUpdater); },
       QStringLiteral("/nonexistent/atualizacao.pem"), noKey.arg(QStringLiteral("/nonexistent/atualizacao.pem"))},
      {"the private key installed as the public one", [](const QString& path) { publish(path, kMarkingUpdater); },
       SigningKeys::company().privateKey(), noKey.arg(SigningKeys::company().privateKey())},
  };
  // Each round has its own server and window, but the ui and the local folder are shared, so the
  // old updater is written again and the events are cleared.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FtpServer ftp;
    c.serve(serverUpdater(ftp));
    writeFile(updater(), "a good old updater");
    LauncherSettings settings = settingsFor(ftp);
    if (!c.publicKey.isEmpty())
      settings.updatePublicKey = c.publicKey;
    ui.clear();
    Tsenhafornecedor window(settings);
    startUpdate(window);
    EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{c.message});
    EXPECT_TRUE(ui.texts(UiEvent::Kind::StartProgram).isEmpty());
    EXPECT_EQ(readFile(updater()), QByteArray("a good old updater"));
    expectNoLeftovers();
  }
  // Gives a script started by mistake the time to leave its mark. One wait after the loop is
  // enough, as all cases serve the same script and would leave the same mark.
  QThread::msleep(300);
  EXPECT_FALSE(QFile::exists(local(QStringLiteral("rolvant.mark"))));
}

// Only the explicit setting brings back the road of launchers before signing.
TEST_F(SelfUpdate, UnsignedFilesAreTakenOnlyWhenTheSettingsSaySo) {
  FtpServer ftp;
  writeFile(serverUpdater(ftp), kMarkingUpdater);
  writeFile(ftp.path(QStringLiteral("Nubra")), "127.0.0.1");
  writeFile(local(QStringLiteral("Nubra")), "localhost");
  LauncherSettings settings = settingsFor(ftp);
  // With acceptUnsigned set, even a missing key must not bring up a message.
  settings.updatePublicKey = QStringLiteral("/nonexistent/atualizacao.pem");
  settings.acceptUnsigned = true;
  Tsenhafornecedor window(settings);
  window.FormShow();
  EXPECT_EQ(window.Memo1->toPlainText(), QStringLiteral("127.0.0.1"));
  startUpdate(window);
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{});
  EXPECT_EQ(ui.texts(UiEvent::Kind::StartProgram), QStringList{updater()});
  EXPECT_TRUE(markAppears(local(QStringLiteral("rolvant.mark"))));
}

TEST_F(SelfUpdate, AnUpdaterThatCannotStartIsReportedAndTheLauncherStays) {
  FtpServer ftp;
  // A Windows program: no program to this system.
  publish(serverUpdater(ftp), QByteArray("MZ\x90\x00 updater", 12).repeated(3000));
  Tsenhafornecedor window(settingsFor(ftp));
  window.show();
  QCoreApplication::processEvents();
  // Drops whatever the window's start recorded; only the update's own events are compared.
  ui.clear();
  startUpdate(window);
  // The attempt is recorded although it fails, so this event alone does not mean that a program
  // runs.
  EXPECT_EQ(ui.texts(UiEvent::Kind::StartProgram), QStringList{updater()});
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message),
            QStringList{QStringLiteral("O atualizador Rolvant.exe foi baixado mas não pôde ser iniciado, tente novamente !!")});
  // After a good start the launcher closes; after a failed one it must stay for another try.
  EXPECT_TRUE(window.isVisible());
}

// Only the unsigned road can bring an empty file: the publisher's command signs none.
TEST_F(SelfUpdate, AnEmptyUpdaterPassesTheSizeCheck) {
  FtpServer ftp;
  // Zero bytes expected and zero received are equal, so the size check lets the file through and
  // the failure comes only at the start.
  writeFile(serverUpdater(ftp), QByteArray());
  LauncherSettings settings = settingsFor(ftp);
  settings.acceptUnsigned = true;
  Tsenhafornecedor window(settings);
  startUpdate(window);
  EXPECT_EQ(ui.texts(UiEvent::Kind::StartProgram), QStringList{updater()});
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message).size(), 1);  // an empty file is no program here
}

TEST_F(SelfUpdate, AMissingUpdaterKeepsTheOldOneAndReportsTheError) {
  FtpServer ftp;  // no update directory at all
  writeFile(updater(), "an old updater");
  Tsenhafornecedor window(settingsFor(ftp));
  startUpdate(window);
  EXPECT_EQ(readFile(updater()), QByteArray("an old updater"));
  // This failure is recorded as an Error, not as a Message like the broken downloads below.
  EXPECT_EQ(ui.texts(UiEvent::Kind::Error).size(), 1);
  EXPECT_TRUE(ui.texts(UiEvent::Kind::StartProgram).isEmpty());
}

TEST_F(SelfUpdate, AnInterruptedDownloadFailsTheSizeCheck) {
  FtpServer ftp;
  // 64 MiB, so that the transfer is still under way when the first progress arrives and the server
  // is stopped.
  publish(serverUpdater(ftp), QByteArray(64 * 1024 * 1024, 'x'));
  Tsenhafornecedor window(settingsFor(ftp));
  // The connection drops as soon as the first bytes arrive.
  QObject::connect(window.ProgressBar1, &QProgressBar::valueChanged, [&](int value) {
    // A bar set back to 0 also changes its value; only a positive value means that data has come.
    if (value > 0)
      ftp.stop();
  });
  startUpdate(window);
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message),
            QStringList{QStringLiteral("Erro de download tente novamente !!, verifique sua conexão")});
  EXPECT_TRUE(ui.texts(UiEvent::Kind::StartProgram).isEmpty());
  // No old updater was written in this test, so any file under this name would be the broken
  // download.
  EXPECT_FALSE(QFile::exists(updater()));
  expectNoLeftovers();  // no part of it is left to start by hand
}

TEST_F(SelfUpdate, AStalledDownloadEndsWithAMessageAndKeepsTheOldUpdater) {
  FtpServer ftp(FtpServer::Mode::StalledTransfers);  // 2 bytes a second
  // The script has 56 bytes, so 20 copies make 1120, over nine minutes at 2 bytes a second. The
  // test ends in reasonable time only if the update gives up by itself.
  publish(serverUpdater(ftp), kMarkingUpdater.repeated(20));
  writeFile(updater(), "an old updater");
  Tsenhafornecedor window(settingsFor(ftp));
  startUpdate(window);
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message),
            QStringList{QStringLiteral("O servidor de atualização parou de enviar o atualizador. Tente novamente !!, "
                                       "verifique sua conexão")});
  EXPECT_TRUE(ui.texts(UiEvent::Kind::StartProgram).isEmpty());
  EXPECT_EQ(readFile(updater()), QByteArray("an old updater"));
  expectNoLeftovers();
}

TEST_F(SelfUpdate, ACancelledUpdateKeepsTheOldUpdaterAndStartsNothing) {
  const struct {
    const char* what;
    FtpServer::Mode mode;
  } cases[] = {
      {"a download of 64 KB a second", FtpServer::Mode::SlowTransfers},
      {"a server that greets after 12 s", FtpServer::Mode::SlowGreeting},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FtpServer ftp(c.mode);
    // 512 KB at 64 KB a second takes about 8 s, so the cancel at 1.5 s falls in the middle of the
    // transfer. In the other case it falls well before the greeting.
    publish(serverUpdater(ftp), QByteArray(512 * 1024, 'x'));
    writeFile(updater(), "an old updater");
    Tsenhafornecedor window(settingsFor(ftp));  // not shown: its start would fetch Nubra first
    QString seen;
    // Armed before startUpdate, which does not return until the update ends; the timer fires while
    // the update is waiting.
    QTimer::singleShot(1500, &window, [&] {
      // Uses isHidden because the window is not shown: isVisible would be false for each of its
      // children. Both flags print as 1 when the panel and its button are on display.
      seen = QStringLiteral("%1 %2").arg(!window.Panel1->isHidden()).arg(!window.Panel1->cancelar->isHidden());
      window.Panel1->cancelar->click();
    });
    ui.clear();
    startUpdate(window);
    EXPECT_EQ(seen, QStringLiteral("1 1"));
    EXPECT_TRUE(window.Panel1->isHidden());
    EXPECT_TRUE(ui.texts(UiEvent::Kind::Message).isEmpty());
    EXPECT_TRUE(ui.texts(UiEvent::Kind::StartProgram).isEmpty());
    EXPECT_EQ(readFile(updater()), QByteArray("an old updater"));
    expectNoLeftovers();
    if (c.mode == FtpServer::Mode::SlowGreeting)
      EXPECT_EQ(ftp.commands(), QStringList{});  // given up on before the login
    else
      EXPECT_LT(window.ProgressBar1->value(), window.ProgressBar1->maximum());  // stopped on the way
  }
}

TEST_F(SelfUpdate, RefusedConnectionOrNoStopsBeforeAnything) {
  FtpServer refusing(FtpServer::Mode::RefuseLogins);
  writeFile(updater(), "an old updater");
  Tsenhafornecedor window(settingsFor(refusing));
  startUpdate(window);
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message),
            QStringList{QStringLiteral("Erro de conexão tente novamente !!, verifique sua conexão")});
  // The second press is on the same window, so the first one's message has to go before the events
  // are counted.
  ui.clear();
  ui.answerQuestion(false);
  window.SpeedButton1->click();
  EXPECT_EQ(ui.events().size(), 1u);  // only the question
  EXPECT_EQ(readFile(updater()), QByteArray("an old updater"));
}

}  // namespace
