#pragma once

#include <QString>
#include <functional>
#include <stdexcept>

struct FtpSettings {
  QString host;
  int port = 21;
  QString user;
  QString password;
};

// A failed FTP operation, with the reason.
class FtpError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// FTP over libcurl: passive mode, binary transfers, IPv4, 20 s to connect and 10 s of
// silence before a read gives up. Every operation opens a fresh connection, as the
// document store requires; the client remembers only the login and the directory.
class FtpClient {
public:
  // Called with the bytes transferred so far; the window repaints from here.
  using Progress = std::function<void(qint64 transferred)>;

  explicit FtpClient(FtpSettings settings) : settings_(std::move(settings)) {}

  // Logs in; throws FtpError when the server is unreachable or refuses the login.
  void connect();
  bool connected() const { return connected_; }
  void disconnect() { connected_ = false; directory_.clear(); }

  // Throws FtpError when the directory does not exist.
  void changeDirectory(const QString& directory);
  // Throws FtpError when the file is missing or the server does not tell sizes.
  qint64 size(const QString& remoteName) const;
  void download(const QString& remoteName, const QString& localPath, const Progress& progress = {}) const;
  void upload(const QString& localPath, const QString& remoteName, const Progress& progress = {}) const;

private:
  QString url(const QString& remoteName) const;
  void requireConnection() const;

  FtpSettings settings_;
  QString directory_;
  bool connected_ = false;
};
