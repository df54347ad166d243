#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

struct FtpSettings {
  QString host;
  int port = 21;
  QString user;
  QString password;
  // Explicit TLS (AUTH TLS) on the control and the data connections before the login, the
  // server's certificate verified, its host name included; a server that cannot do TLS is
  // refused before the user name is sent.
  bool tlsRequired = false;
  QString caFile = {};  // the authority of the server's certificate; empty: the system's authorities
};

// A failed FTP operation, with the reason.
class FtpError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A transfer ended for going too slowly, or a reply that never came.
class FtpStalled : public FtpError {
public:
  using FtpError::FtpError;
};

// FTP (or FTPS, see FtpSettings) over libcurl: passive mode, binary transfers, IPv4, 20 s to
// connect (the greeting and the login included) and 10 s of silence before a read gives up;
// a transfer below 512 bytes a second for 10 s is stalled and fails. Downloaded files are
// owner-only. One login serves
// every operation until disconnect(); the control connection stays open in between.
class FtpClient {
public:
  // Called with the bytes transferred so far; the window repaints from here. Answering
  // false stops the transfer, which then throws FtpError.
  using Progress = std::function<bool(qint64 transferred)>;

  explicit FtpClient(FtpSettings settings);
  FtpClient(FtpClient&&) noexcept;
  FtpClient& operator=(FtpClient&&) noexcept;
  ~FtpClient();

  // Logs in; throws FtpError when the server is unreachable or refuses the login. A slow
  // server may keep this waiting up to the connect time-out: `waiting` is called meanwhile
  // (with 0), about once a second, and answering false gives up, which throws FtpError.
  void connect(const Progress& waiting = {});
  bool connected() const { return connected_; }
  // Logs out and closes the connection.
  void disconnect();

  // Throws FtpError when the directory does not exist. A directory starting with "/" is
  // absolute and sent as it is; any other is taken from the current one.
  void changeDirectory(const QString& directory);
  // Throws FtpError when the file is missing or the server does not tell sizes.
  qint64 size(const QString& remoteName) const;
  void download(const QString& remoteName, const QString& localPath, const Progress& progress = {}) const;
  void upload(const QString& localPath, const QString& remoteName, const Progress& progress = {}) const;

private:
  struct Session;

  QString url(const QString& remoteName) const;
  // The logged-in session, its options reset for the next operation. The operation holds
  // it while it runs: a progress report may disconnect or replace this client meanwhile.
  std::shared_ptr<Session> session() const;

  FtpSettings settings_;
  std::shared_ptr<Session> session_;
  QString directory_;
  bool connected_ = false;
};
