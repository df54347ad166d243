#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A private FTP server on loopback with an empty temporary root, for one test.
class FtpServer {
public:
  enum class Mode { Normal, RefuseLogins, NoSizeCommand };

  // Throws std::runtime_error with the reason when the server does not start.
  explicit FtpServer(Mode mode = Mode::Normal);
  ~FtpServer();
  // Ends the server at once, as a lost connection would.
  void stop();

  QString host() const { return QStringLiteral("127.0.0.1"); }
  int port() const { return port_; }
  QString user() const { return QStringLiteral("quintora"); }
  QString password() const { return password_; }
  // The local path of a file in the server's root.
  QString path(const QString& name) const { return root_.filePath(name); }

private:
  QTemporaryDir root_;
  QString password_;
  QProcess process_;
  int port_ = 0;
};
