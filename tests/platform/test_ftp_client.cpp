/*
 * Checks FtpClient against a local FtpServer whose mode sets how it behaves: normal, refusing
 * logins, greeting late, stalling transfers or lacking SIZE. A test starts the server, derives the
 * client's settings from it, connects, and then works in the session's current directory. Results
 * are read from both ends: the files the server holds, the files in a temporary directory, and the
 * commands the server recorded. Failures are expected as exceptions, with connected() telling
 * whether a session is left.
 */
#include "platform/ftp_client.h"
#include "tests/support/files.h"
#include "tests/support/ftp_server.h"
#include "tests/support/hostile_servers.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

FtpSettings settingsOf(const FtpServer& server) {
  return {server.host(), server.port(), server.user(), server.password()};
}

// Builds on the plain settings, so both kinds of session use the same host and login. The
// authority file is what the server's certificate is checked against.
FtpSettings ftpsOf(const FtpServer& server) {
  FtpSettings settings = settingsOf(server);
  settings.tlsRequired = true;
  settings.caFile = testCertificates().ca;
  return settings;
}

TEST(FtpClient, OverFtpsTheLoginAndTheFilesGoEncrypted) {
  const TestCertificates& certs = testCertificates();
  FtpServer server(FtpServer::Mode::Normal, certs.serverCert, certs.serverKey);
  QTemporaryDir local;
  writeFile(local.filePath(QStringLiteral("up.pdf")), "%PDF-1.4 document");
  FtpClient ftp(ftpsOf(server));
  ftp.connect();
  ftp.upload(local.filePath(QStringLiteral("up.pdf")), QStringLiteral("7.pdf"));
  // "%PDF-1.4 document" is 8 + 1 + 8 = 17 bytes.
  EXPECT_EQ(ftp.size(QStringLiteral("7.pdf")), 17);
  ftp.download(QStringLiteral("7.pdf"), local.filePath(QStringLiteral("down.pdf")));
  EXPECT_EQ(readFile(local.filePath(QStringLiteral("down.pdf"))), "%PDF-1.4 document");
  const QStringList commands = server.commands();
  ASSERT_FALSE(commands.isEmpty());
  // AUTH TLS has to come before USER, or the login would cross the network in clear text. PROT P
  // is needed as well: without it only the control connection is encrypted, not the file data.
  EXPECT_EQ(commands.front(), QStringLiteral("AUTH TLS"));
  EXPECT_TRUE(commands.contains(QStringLiteral("PROT P"))) << commands.join(u' ').toStdString();
}

// Refused before the user name leaves: a server that cannot do TLS, one whose certificate
// is of another authority, and one whose certificate names another host.
TEST(FtpClient, WithFtpsRequiredAnUnsafeServerGetsNoLogin) {
  const TestCertificates& certs = testCertificates();
  const struct {
    const char* what;
    // An empty certificate and key start a server without TLS, which is the first case.
    QString cert, key;
  } cases[] = {{"no TLS", {}, {}},
               {"another authority", certs.otherAuthorityCert, certs.otherAuthorityKey},
               {"another host name", certs.otherHostCert, certs.otherHostKey}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FtpServer server(FtpServer::Mode::Normal, c.cert, c.key);
    FtpClient ftp(ftpsOf(server));
    EXPECT_THROW(ftp.connect(), FtpError);
    EXPECT_FALSE(ftp.connected());
    // The pattern keeps the blank after the verb, so it matches USER or PASS with an argument.
    // Other commands, such as AUTH TLS, may have been sent.
    EXPECT_TRUE(server.commands().filter(QRegularExpression(QStringLiteral("^(USER|PASS) "))).isEmpty())
        << server.commands().join(u' ').toStdString();
  }
}

TEST(FtpClient, UploadsSizesAndDownloadsInADirectory) {
  FtpServer server;
  ASSERT_TRUE(QDir().mkpath(server.path(QStringLiteral("docs"))));
  QTemporaryDir local;
  // The explicit length keeps the NUL inside the literal, which would otherwise end the array
  // after 10 bytes. The 20th byte is the literal's own terminator. Repeated 5000 times this makes
  // 100,000 bytes, with a line ending, a NUL and 0xff in them to show up a text-mode transfer.
  const QByteArray content = QByteArray("%PDF-1.4\r\n\0\xff binary", 20).repeated(5000);
  writeFile(local.filePath(QStringLiteral("up.pdf")), content);

  FtpClient ftp(settingsOf(server));
  ftp.connect();
  EXPECT_TRUE(ftp.connected());
  ftp.changeDirectory(QStringLiteral("docs"));
  ftp.upload(local.filePath(QStringLiteral("up.pdf")), QStringLiteral("123.pdf"));
  EXPECT_EQ(readFile(server.path(QStringLiteral("docs/123.pdf"))), content);
  EXPECT_EQ(ftp.size(QStringLiteral("123.pdf")), content.size());

  // Starts at -1 so that a callback that is never called cannot pass for a report.
  qint64 lastReport = -1;
  ftp.download(QStringLiteral("123.pdf"), local.filePath(QStringLiteral("down.pdf")),
               [&](qint64 transferred) {
                 lastReport = transferred;
                 return true;
               });
  EXPECT_EQ(readFile(local.filePath(QStringLiteral("down.pdf"))), content);
  // The last report equals the whole size, so the callback gets the running total and not the size
  // of each block.
  EXPECT_EQ(lastReport, content.size());
}

TEST(FtpClient, OneLoginServesEveryOperationAndAnAbsoluteDirectoryIsSentAsGiven) {
  FtpServer server;
  ASSERT_TRUE(QDir().mkpath(server.path(QStringLiteral("docs"))));
  QTemporaryDir local;
  writeFile(local.filePath(QStringLiteral("up.pdf")), "%PDF");
  FtpClient ftp(settingsOf(server));
  ftp.connect();
  ftp.changeDirectory(QStringLiteral("/docs"));
  ftp.upload(local.filePath(QStringLiteral("up.pdf")), QStringLiteral("1.pdf"));
  EXPECT_EQ(ftp.size(QStringLiteral("1.pdf")), 4);
  ftp.download(QStringLiteral("1.pdf"), local.filePath(QStringLiteral("down.pdf")));
  ftp.disconnect();
  EXPECT_EQ(readFile(server.path(QStringLiteral("docs/1.pdf"))), "%PDF");
  const QStringList commands = server.commands();
  // Five operations follow the login, and a client that logged in again for one of them would show
  // a second USER here.
  EXPECT_EQ(commands.filter(QRegularExpression(QStringLiteral("^USER "))).size(), 1) << commands.join(u' ').toStdString();
  // The leading slash must reach the server: "CWD docs" would be resolved against the current
  // directory instead of the root.
  EXPECT_TRUE(commands.contains(QStringLiteral("CWD /docs"))) << commands.join(u' ').toStdString();
  EXPECT_FALSE(commands.contains(QStringLiteral("CWD docs")));
  // This checks the server's record of commands, which the failure messages above print, so the
  // password must not be in it.
  EXPECT_FALSE(commands.join(u'\n').contains(server.password()));
}

TEST(FtpClient, AGreetingWithinTheConnectTimeOutIsWaitedFor) {
  FtpServer slow(FtpServer::Mode::SlowGreeting);  // greets after 12 s
  FtpClient ftp(settingsOf(slow));
  // The wait is real, so this test takes at least as long as the greeting does.
  EXPECT_NO_THROW(ftp.connect());
  EXPECT_TRUE(ftp.connected());
}

TEST(FtpClient, TheCallerMayGiveUpOnAServerThatHasNotGreetedYet) {
  FtpServer slow(FtpServer::Mode::SlowGreeting);
  FtpClient ftp(settingsOf(slow));
  int calls = 0;
  // The callback also runs while the client is waiting for the greeting, with 0 bytes transferred.
  // The first call returns 1 < 2, so the wait goes on; the second returns 2 < 2, which is false
  // and ends the connect with FtpError.
  EXPECT_THROW(ftp.connect([&calls](qint64 transferred) {
    EXPECT_EQ(transferred, 0);
    return ++calls < 2;
  }), FtpError);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(ftp.connected());
  EXPECT_EQ(slow.commands(), QStringList{});  // no login was sent
}

TEST(FtpClient, ErrorsLeaveTheClientWhereItWas) {
  FtpServer server;
  writeFile(server.path(QStringLiteral("Nubra")), "10.0.0.5");
  ASSERT_TRUE(QDir().mkpath(server.path(QStringLiteral("sub"))));
  QTemporaryDir local;
  FtpClient ftp(settingsOf(server));
  EXPECT_THROW(ftp.size(QStringLiteral("Nubra")), FtpError);  // not connected yet
  ftp.connect();
  // A refused directory must not change where later names are looked up; the size that follows is
  // found only from the start directory.
  EXPECT_THROW(ftp.changeDirectory(QStringLiteral("missing")), FtpError);
  EXPECT_EQ(ftp.size(QStringLiteral("Nubra")), 8);  // still in the start directory
  EXPECT_THROW(ftp.size(QStringLiteral("nothing.exe")), FtpError);
  EXPECT_THROW(ftp.download(QStringLiteral("nothing.exe"), local.filePath(QStringLiteral("x"))), FtpError);
  // A name is one path segment: it cannot climb out of the current directory.
  ftp.changeDirectory(QStringLiteral("sub"));
  // Seen from "sub", this path names the file written at the start of the test, so the refusal is
  // about the name and not about a missing file.
  EXPECT_THROW(ftp.download(QStringLiteral("../Nubra"), local.filePath(QStringLiteral("y"))), FtpError);
  ftp.disconnect();
  EXPECT_FALSE(ftp.connected());
}

TEST(FtpClient, RefusedLoginAndUnreachableServerFailToConnect) {
  FtpServer refusing(FtpServer::Mode::RefuseLogins);
  FtpClient refused(settingsOf(refusing));
  EXPECT_THROW(refused.connect(), FtpError);
  EXPECT_FALSE(refused.connected());

  QTcpServer probe;  // a port that nobody listens on once the probe is closed
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
  // listen() without a port lets the system pick a free one; it is read before close(), while the
  // socket still has it.
  const int closedPort = probe.serverPort();
  probe.close();
  FtpClient unreachable({QStringLiteral("127.0.0.1"), closedPort, QStringLiteral("u"), QStringLiteral("p")});
  EXPECT_THROW(unreachable.connect(), FtpError);
}

TEST(FtpClient, AServerWithoutSizeStillTransfers) {
  FtpServer server(FtpServer::Mode::NoSizeCommand);
  writeFile(server.path(QStringLiteral("Rolvant.exe")), "MZ updater");
  QTemporaryDir local;
  FtpClient ftp(settingsOf(server));
  ftp.connect();
  // The refused SIZE must leave the session usable, and the download on the same connection must
  // manage without knowing the length beforehand.
  EXPECT_THROW(ftp.size(QStringLiteral("Rolvant.exe")), FtpError);
  ftp.download(QStringLiteral("Rolvant.exe"), local.filePath(QStringLiteral("Rolvant.exe")));
  EXPECT_EQ(readFile(local.filePath(QStringLiteral("Rolvant.exe"))), QByteArray("MZ updater"));
}

// A server that trickles (2 bytes a second here) must not hold a transfer forever; what
// arrives is owner-only.
TEST(FtpClient, ATransferThatStallsEndsAndDownloadsAreTheOwnersAlone) {
  FtpServer server(FtpServer::Mode::StalledTransfers);
  writeFile(server.path(QStringLiteral("small.pdf")), "%PDF");
  writeFile(server.path(QStringLiteral("large.pdf")), QByteArray(4096, 'x'));
  QTemporaryDir local;
  FtpClient ftp(settingsOf(server));
  ftp.connect();
  // At 2 bytes a second these 4 bytes take about 2 seconds, so a slow transfer that ends soon
  // still succeeds. The 4096 bytes below would need over half an hour and have to be cut off.
  ftp.download(QStringLiteral("small.pdf"), local.filePath(QStringLiteral("small.pdf")));
  // On Unix Qt reports the owner's rights a second time as those of the current user, so this is
  // mode 0600: a group or other bit would make the comparison fail.
  EXPECT_EQ(QFile::permissions(local.filePath(QStringLiteral("small.pdf"))),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
  EXPECT_THROW(ftp.download(QStringLiteral("large.pdf"), local.filePath(QStringLiteral("large.pdf"))), FtpStalled);

  writeFile(local.filePath(QStringLiteral("upload.pdf")), QByteArray(64 * 1024, 'u'));
  // A second client keeps the upload check independent of the state in which the stalled download
  // left the first one.
  FtpClient sending(settingsOf(server));
  sending.connect();
  EXPECT_THROW(sending.upload(local.filePath(QStringLiteral("upload.pdf")), QStringLiteral("upload.pdf")), FtpStalled);
}

}  // namespace
