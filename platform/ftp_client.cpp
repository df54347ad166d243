/*
 * Runs FTP operations over one libcurl handle whose control connection stays open between them.
 * connect() creates the handle and logs in; every later operation obtains it through session(),
 * which clears its options, then sets the common options and its own before performing. The
 * current directory is kept here as text and built into each URL, so the URL must be computed
 * after any change to it. Failures reported by curl become exceptions in perform().
 */
#include "platform/ftp_client.h"

#include "platform/private_file.h"

#include <QFile>
#include <QScopeGuard>
#include <QStringList>
#include <QUrl>
#include <curl/curl.h>
#include <memory>

namespace {

// In milliseconds, unlike the read time-out below; connect() divides it by 1000 to get the 20
// seconds allowed for a server reply.
constexpr long kConnectTimeoutMs = 20000;
// Serves twice: as the period over which a slow transfer is measured and as the wait for a server
// reply after the login.
constexpr long kReadTimeoutSeconds = 10;
// Below this rate for the whole read time-out a transfer counts as stalled and ends: a
// server or a path that trickles bytes must not hold the user forever.
constexpr long kStallBytesPerSecond = 512;

struct CurlDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using Curl = std::unique_ptr<CURL, CurlDeleter>;

// The context handed to curl's callbacks. It borrows both pointers, so the file and the callback
// must outlive the perform call. `file` stays null while connecting, when no file callback is
// installed.
struct Transfer {
  QFile* file = nullptr;
  const FtpClient::Progress* progress = nullptr;
  bool upload = false;
};

size_t writeToFile(char* data, size_t size, size_t count, void* context) {
  auto* transfer = static_cast<Transfer*>(context);
  // A failed write yields -1, which as size_t cannot equal the size curl offered; curl treats any
  // such mismatch as a write error and ends the transfer. A full disk thus surfaces as an
  // exception from perform().
  return size_t(transfer->file->write(data, qint64(size * count)));
}

size_t readFromFile(char* data, size_t size, size_t count, void* context) {
  auto* transfer = static_cast<Transfer*>(context);
  const qint64 read = transfer->file->read(data, qint64(size * count));
  // Zero marks the end of the file and finishes the upload normally, so a read error needs the
  // separate abort value.
  return read < 0 ? CURL_READFUNC_ABORT : size_t(read);
}

// Claims all the bytes as consumed; a smaller number would make curl fail the operation.
size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

int reportProgress(void* context, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded) {
  auto* transfer = static_cast<Transfer*>(context);
  // Tests both the pointer and the function behind it, because callers may pass an empty Progress,
  // which would throw if called.
  if (transfer->progress && *transfer->progress && !(*transfer->progress)(transfer->upload ? uploaded : downloaded))
    return 1;  // curl aborts the transfer
  return 0;
}

// Options shared by every operation; the connection itself is kept by the handle.
void setCommonOptions(CURL* h, const FtpSettings& settings, const QString& url, long responseTimeout) {
  // curl copies string options, so these temporary byte arrays may end with the statement.
  curl_easy_setopt(h, CURLOPT_URL, url.toUtf8().constData());
  // The option call is variadic and reads a long, so an int has to be converted explicitly here
  // and in similar lines.
  curl_easy_setopt(h, CURLOPT_PORT, long(settings.port));
  curl_easy_setopt(h, CURLOPT_USERNAME, settings.user.toUtf8().constData());
  curl_easy_setopt(h, CURLOPT_PASSWORD, settings.password.toUtf8().constData());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(h, CURLOPT_IPRESOLVE, CURL_IPRESOLVE_V4);
  // Turns off the extended passive command, leaving curl to use plain PASV for data connections.
  curl_easy_setopt(h, CURLOPT_FTP_USE_EPSV, 0L);
  curl_easy_setopt(h, CURLOPT_TRANSFERTEXT, 0L);
  // The whole directory in one CWD, exactly as configured.
  curl_easy_setopt(h, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, kStallBytesPerSecond);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, kReadTimeoutSeconds);
  curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, responseTimeout);
  // Keeps curl from using signals for its time-outs, which could disturb other threads of the
  // process.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  // Set again for every operation, because session() clears the TLS options along with the rest.
  if (settings.tlsRequired) {
    curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(h, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.caFile.isEmpty())
      curl_easy_setopt(h, CURLOPT_CAINFO, QFile::encodeName(settings.caFile).constData());
  }
  // Without a body to keep, curl would print the server's replies to stdout.
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, discard);
}

void perform(CURL* handle, const QString& what) {
  // Zeroed so that an empty first character shows that curl wrote no detail; the message then
  // falls back to the general text for the code.
  char detail[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, detail);
  const CURLcode code = curl_easy_perform(handle);
  // The handle outlives this frame (its QUIT is sent later): it must not write here then.
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, nullptr);
  if (code == CURLE_OK)
    return;
  const std::string reason = (what + QStringLiteral(": ")).toStdString() + (detail[0] ? detail : curl_easy_strerror(code));
  // FtpStalled derives from FtpError, so a caller that treats stalls differently must catch it
  // first.
  if (code == CURLE_OPERATION_TIMEDOUT)
    throw FtpStalled(reason);
  throw FtpError(reason);
}

// `perform`, reporting the bytes moved (or, while connecting, only the waiting) to the
// transfer's progress callback, which may stop it.
void performReporting(CURL* handle, Transfer& transfer, const QString& what) {
  // curl calls the progress function only while NOPROGRESS is 0.
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, reportProgress);
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
  // Runs on a throw as well. The Transfer is a local of the caller, so the handle, which lives on,
  // must drop its pointer before that local disappears.
  const auto unhooked = qScopeGuard([handle] {
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 1L);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, nullptr);
  });
  perform(handle, what);
}

}  // namespace

struct FtpClient::Session {
  Curl curl;
};

FtpClient::FtpClient(FtpSettings settings) : settings_(std::move(settings)) {}
FtpClient::FtpClient(FtpClient&&) noexcept = default;
FtpClient& FtpClient::operator=(FtpClient&&) noexcept = default;
FtpClient::~FtpClient() = default;

// For directory "/a/b" and name "x y.txt" the parts join to "%2F/a/b/x%20y.txt", and the path
// becomes "%2Fa/b/x%20y.txt". Without a name the same directory gives "%2Fa/b/".
QString FtpClient::url(const QString& remoteName) const {
  QStringList parts;
  // curl sends "%2F" as the leading "/" of an absolute directory.
  if (directory_.startsWith(u'/'))
    parts << QStringLiteral("%2F");
  for (const QString& segment : directory_.split(u'/', Qt::SkipEmptyParts))
    parts << QString::fromLatin1(QUrl::toPercentEncoding(segment));
  if (!remoteName.isEmpty()) {
    // A file name, never a path: it may not reach another directory of the server.
    if (remoteName.contains(u'/') || remoteName.contains(u'\\') || remoteName == QStringLiteral("..") ||
        remoteName == QStringLiteral(".") || remoteName.contains(u'\r') || remoteName.contains(u'\n'))
      throw FtpError("not a file name: " + remoteName.toStdString());
    parts << QString::fromLatin1(QUrl::toPercentEncoding(remoteName));
  }
  // Removes the slash that join put after the leading marker. No encoded segment can match, since
  // the directory was split at its slashes.
  QString path = parts.join(u'/').replace(QStringLiteral("%2F/"), QStringLiteral("%2F"));
  // The closing slash tells curl that the last segment is a directory; without it that segment
  // would be taken for a file.
  if (remoteName.isEmpty() && !path.isEmpty())
    path += u'/';
  return QStringLiteral("ftp://%1/%2").arg(settings_.host, path);
}

std::shared_ptr<FtpClient::Session> FtpClient::session() const {
  // A default move empties session_ but merely copies connected_, so the flag alone does not prove
  // there is a handle.
  if (!connected_ || !session_)
    throw FtpError("not connected");
  // Clears options such as UPLOAD or NOBODY that would otherwise leak into the next operation,
  // while the live connection stays with the handle.
  curl_easy_reset(session_->curl.get());
  return session_;
}

void FtpClient::connect(const Progress& waiting) {
  // Also clears the directory, so the URL below leads to the login directory.
  disconnect();
  // The static makes the global initialisation run once per process, and a failure is remembered
  // for later calls.
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  Curl curl(initialised ? curl_easy_init() : nullptr);
  if (!curl)
    throw FtpError("libcurl could not be initialised");
  // The greeting and the login belong to connecting and get its time-out.
  setCommonOptions(curl.get(), settings_, url(QString()), kConnectTimeoutMs / 1000);
  // Logs in without fetching a directory listing.
  curl_easy_setopt(curl.get(), CURLOPT_NOBODY, 1L);
  Transfer transfer{nullptr, &waiting, false};
  performReporting(curl.get(), transfer, QStringLiteral("connect to %1").arg(settings_.host));
  // Reached only after a successful login. If the step above throws, the local handle is freed and
  // the client stays disconnected.
  session_ = std::make_shared<Session>(Session{std::move(curl)});
  connected_ = true;
}

void FtpClient::disconnect() {
  // When a running operation still holds the session, the handle survives until that operation
  // lets go.
  session_.reset();  // curl sends QUIT and closes the connection
  connected_ = false;
  directory_.clear();
}

void FtpClient::changeDirectory(const QString& directory) {
  const std::shared_ptr<Session> held = session();
  CURL* h = held->curl.get();
  const QString previous = directory_;
  // With "a" current, "b" gives "a/b" and "/c" gives "/c". Assigned before the request because
  // url() reads this member.
  directory_ = directory_.isEmpty() || directory.startsWith(u'/') ? directory : directory_ + u'/' + directory;
  try {
    setCommonOptions(h, settings_, url(QString()), kReadTimeoutSeconds);
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    perform(h, QStringLiteral("change directory to %1").arg(directory));
  } catch (...) {
    // A refused directory must not remain in the URLs of later operations.
    directory_ = previous;
    throw;
  }
}

qint64 FtpClient::size(const QString& remoteName) const {
  const std::shared_ptr<Session> held = session();
  CURL* h = held->curl.get();
  setCommonOptions(h, settings_, url(remoteName), kReadTimeoutSeconds);
  // On a file's URL this asks for its details without transferring the content.
  curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
  perform(h, QStringLiteral("size of %1").arg(remoteName));
  // curl reports -1 when the length is unknown, which is kept apart from 0, the size of an empty
  // file.
  curl_off_t length = -1;
  curl_easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  if (length < 0)
    throw FtpError("the server did not tell the size of " + remoteName.toStdString());
  return qint64(length);
}

void FtpClient::download(const QString& remoteName, const QString& localPath, const Progress& progress) const {
  const std::shared_ptr<Session> held = session();
  CURL* h = held->curl.get();
  QFile file(localPath);
  // Downloads hold client data: owner-only from the first byte.
  if (!openOwnerOnly(file))
    throw FtpError("cannot write " + localPath.toStdString() + ": " + file.errorString().toStdString());
  Transfer transfer{&file, &progress, false};
  setCommonOptions(h, settings_, url(remoteName), kReadTimeoutSeconds);
  // Must follow setCommonOptions, which installs the discarding callback; in the reverse order the
  // file would stay empty.
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, writeToFile);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
  performReporting(h, transfer, QStringLiteral("download of %1").arg(remoteName));
}

void FtpClient::upload(const QString& localPath, const QString& remoteName, const Progress& progress) const {
  const std::shared_ptr<Session> held = session();
  CURL* h = held->curl.get();
  QFile file(localPath);
  if (!file.open(QIODevice::ReadOnly))
    throw FtpError("cannot read " + localPath.toStdString() + ": " + file.errorString().toStdString());
  Transfer transfer{&file, &progress, true};
  setCommonOptions(h, settings_, url(remoteName), kReadTimeoutSeconds);
  curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
  // Announces the size measured now, so curl can tell when it has sent fewer bytes than expected.
  curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));
  curl_easy_setopt(h, CURLOPT_READFUNCTION, readFromFile);
  curl_easy_setopt(h, CURLOPT_READDATA, &transfer);
  performReporting(h, transfer, QStringLiteral("upload of %1").arg(remoteName));
}
