#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A private FTP server on loopback with an empty temporary root, for one test. It logs the
// commands it receives; the faulty modes lie about sizes (twice the real one), send only
// the first half of every download as if complete, wait 12 s before greeting, move 64 KB
// a second, or trickle 2 bytes a second.
class FtpServer {
public:
  enum class Mode { Normal, RefuseLogins, NoSizeCommand, DoubleSize, CutDownloads, SlowGreeting, SlowTransfers, StalledTransfers };

  // Throws std::runtime_error with the reason when the server does not start. With a
  // certificate the server speaks explicit FTPS only and requires TLS before the login.
  explicit FtpServer(Mode mode = Mode::Normal, const QString& tlsCert = {}, const QString& tlsKey = {});
  ~FtpServer();
  // Ends the server at once, as a lost connection would.
  void stop();

  QString host() const { return QStringLiteral("127.0.0.1"); }
  int port() const { return port_; }
  QString user() const { return QStringLiteral("quintora"); }
  QString password() const { return password_; }
  // The local path of a file in the server's root.
  QString path(const QString& name) const { return root_.filePath(name); }
  // Every command received so far, one a line as sent ("CWD /docs"); passwords as "PASS ****".
  QStringList commands() const;

private:
  QTemporaryDir root_;
  QTemporaryDir logDir_;
  QString password_;
  QProcess process_;
  int port_ = 0;
};
