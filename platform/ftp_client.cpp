#include "platform/ftp_client.h"

#include <QFile>
#include <QStringList>
#include <QUrl>
#include <curl/curl.h>
#include <memory>

namespace {

constexpr long kConnectTimeoutMs = 20000;
constexpr long kReadTimeoutSeconds = 10;

struct CurlDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using Curl = std::unique_ptr<CURL, CurlDeleter>;

struct Transfer {
  QFile* file = nullptr;
  const FtpClient::Progress* progress = nullptr;
  bool upload = false;
};

size_t writeToFile(char* data, size_t size, size_t count, void* context) {
  auto* transfer = static_cast<Transfer*>(context);
  return size_t(transfer->file->write(data, qint64(size * count)));
}

size_t readFromFile(char* data, size_t size, size_t count, void* context) {
  auto* transfer = static_cast<Transfer*>(context);
  const qint64 read = transfer->file->read(data, qint64(size * count));
  return read < 0 ? CURL_READFUNC_ABORT : size_t(read);
}

size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

int reportProgress(void* context, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded) {
  auto* transfer = static_cast<Transfer*>(context);
  if (transfer->progress && *transfer->progress)
    (*transfer->progress)(transfer->upload ? uploaded : downloaded);
  return 0;
}

Curl openHandle(const FtpSettings& settings, const QString& url) {
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  Curl curl(initialised ? curl_easy_init() : nullptr);
  if (!curl)
    throw FtpError("libcurl could not be initialised");
  CURL* h = curl.get();
  curl_easy_setopt(h, CURLOPT_URL, url.toUtf8().constData());
  curl_easy_setopt(h, CURLOPT_PORT, long(settings.port));
  curl_easy_setopt(h, CURLOPT_USERNAME, settings.user.toUtf8().constData());
  curl_easy_setopt(h, CURLOPT_PASSWORD, settings.password.toUtf8().constData());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(h, CURLOPT_IPRESOLVE, CURL_IPRESOLVE_V4);
  curl_easy_setopt(h, CURLOPT_FTP_USE_EPSV, 0L);
  curl_easy_setopt(h, CURLOPT_TRANSFERTEXT, 0L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
  // A transfer slower than one byte a second for the read time-out counts as stalled.
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, kReadTimeoutSeconds);
  curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, kReadTimeoutSeconds);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  // Without a body to keep, curl would print the server's replies to stdout.
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, discard);
  return curl;
}

void perform(CURL* handle, const QString& what) {
  char detail[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, detail);
  const CURLcode code = curl_easy_perform(handle);
  if (code != CURLE_OK)
    throw FtpError((what + QStringLiteral(": ")).toStdString() + (detail[0] ? detail : curl_easy_strerror(code)));
}

}  // namespace

QString FtpClient::url(const QString& remoteName) const {
  QStringList parts;
  for (const QString& segment : directory_.split(u'/', Qt::SkipEmptyParts))
    parts << QString::fromLatin1(QUrl::toPercentEncoding(segment));
  if (!remoteName.isEmpty()) {
    // A file name, never a path: it may not reach another directory of the server.
    if (remoteName.contains(u'/') || remoteName.contains(u'\\') || remoteName == QStringLiteral("..") ||
        remoteName == QStringLiteral(".") || remoteName.contains(u'\r') || remoteName.contains(u'\n'))
      throw FtpError("not a file name: " + remoteName.toStdString());
    parts << QString::fromLatin1(QUrl::toPercentEncoding(remoteName));
  }
  QString path = parts.join(u'/');
  if (remoteName.isEmpty() && !path.isEmpty())
    path += u'/';
  return QStringLiteral("ftp://%1/%2").arg(settings_.host, path);
}

void FtpClient::requireConnection() const {
  if (!connected_)
    throw FtpError("not connected");
}

void FtpClient::connect() {
  connected_ = false;
  directory_.clear();
  Curl curl = openHandle(settings_, url(QString()));
  curl_easy_setopt(curl.get(), CURLOPT_NOBODY, 1L);
  perform(curl.get(), QStringLiteral("connect to %1").arg(settings_.host));
  connected_ = true;
}

void FtpClient::changeDirectory(const QString& directory) {
  requireConnection();
  const QString previous = directory_;
  directory_ = directory_.isEmpty() || directory.startsWith(u'/') ? directory : directory_ + u'/' + directory;
  try {
    Curl curl = openHandle(settings_, url(QString()));
    curl_easy_setopt(curl.get(), CURLOPT_NOBODY, 1L);
    perform(curl.get(), QStringLiteral("change directory to %1").arg(directory));
  } catch (...) {
    directory_ = previous;
    throw;
  }
}

qint64 FtpClient::size(const QString& remoteName) const {
  requireConnection();
  Curl curl = openHandle(settings_, url(remoteName));
  curl_easy_setopt(curl.get(), CURLOPT_NOBODY, 1L);
  perform(curl.get(), QStringLiteral("size of %1").arg(remoteName));
  curl_off_t length = -1;
  curl_easy_getinfo(curl.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  if (length < 0)
    throw FtpError("the server did not tell the size of " + remoteName.toStdString());
  return qint64(length);
}

void FtpClient::download(const QString& remoteName, const QString& localPath, const Progress& progress) const {
  requireConnection();
  QFile file(localPath);
  if (!file.open(QIODevice::WriteOnly))
    throw FtpError("cannot write " + localPath.toStdString() + ": " + file.errorString().toStdString());
  Transfer transfer{&file, &progress, false};
  Curl curl = openHandle(settings_, url(remoteName));
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, writeToFile);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, reportProgress);
  curl_easy_setopt(curl.get(), CURLOPT_XFERINFODATA, &transfer);
  perform(curl.get(), QStringLiteral("download of %1").arg(remoteName));
}

void FtpClient::upload(const QString& localPath, const QString& remoteName, const Progress& progress) const {
  requireConnection();
  QFile file(localPath);
  if (!file.open(QIODevice::ReadOnly))
    throw FtpError("cannot read " + localPath.toStdString() + ": " + file.errorString().toStdString());
  Transfer transfer{&file, &progress, true};
  Curl curl = openHandle(settings_, url(remoteName));
  curl_easy_setopt(curl.get(), CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));
  curl_easy_setopt(curl.get(), CURLOPT_READFUNCTION, readFromFile);
  curl_easy_setopt(curl.get(), CURLOPT_READDATA, &transfer);
  curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, reportProgress);
  curl_easy_setopt(curl.get(), CURLOPT_XFERINFODATA, &transfer);
  perform(curl.get(), QStringLiteral("upload of %1").arg(remoteName));
}
