#pragma once

#include "launcher/launcher_settings.h"
#include "tests/support/scripted_ui.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class FtpServer;

// A key pair made with the publisher's own command (scripts/sign-update) for this test run
// only, in a temporary folder that goes with the program.
class SigningKeys {
public:
  // The company's pair, whose public half the launchers of the tests trust.
  static const SigningKeys& company();
  // Another pair, as an outsider would make.
  static const SigningKeys& stranger();

  QString publicKey() const { return dir_.filePath(QStringLiteral("atualizacao.pem")); }
  QString privateKey() const { return dir_.filePath(QStringLiteral("atualizacao.key")); }
  // Writes file.sig beside the file.
  void sign(const QString& file) const;

private:
  SigningKeys();
  QTemporaryDir dir_;
};

// Writes a file on the update server and signs it with the company's key.
void publish(const QString& path, const QByteArray& content);

// A small Debian package of that name and version, built with dpkg-deb, as its bytes.
QByteArray debianPackage(const QString& name, const QString& version);

// The package's root helper that installs a signed package, as built (not installed).
QString packageInstaller();

// The launcher's window against the test database and a private FTP server, run in a
// working directory of its own.
class Launcher : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  LauncherSettings settingsFor(const FtpServer& ftp) const;
  QString local(const QString& name) const { return work.filePath(name); }

  QTemporaryDir work;
  QString previous;
  ScriptedUi ui;
};

// The launcher's version database, beside the test database on the private server.
QString versionDatabase();
