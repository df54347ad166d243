#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <memory>
#include <stdexcept>

// A failed HTTP exchange, with a message the user can act on.
class HttpError : public std::runtime_error {
public:
  explicit HttpError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

// The exchange was given up on by the user.
class HttpCancelled : public HttpError {
public:
  HttpCancelled() : HttpError(QStringLiteral("Consulta cancelada.")) {}
};

struct HttpResponse {
  long status = 0;
  QString contentType;  // as sent, e.g. "application/json; charset=utf-8"; empty when none
  QByteArray body;
};

// HTTP(S) GET over libcurl. The object keeps one handle, so the cookies a service sets
// (its session) and the open connection carry over to the next call; redirects are not
// followed, and answer as their 3xx status. A body, counted after decompression, may hold
// at most `maxBodyBytes`: a larger one (or a small compressed one that inflates past it)
// is refused before more than that is kept. One call at a time, from any one thread.
class HttpClient {
public:
  static constexpr qint64 kDefaultMaxBodyBytes = 2 * 1024 * 1024;

  HttpClient(int connectTimeoutMs, int totalTimeoutMs, qint64 maxBodyBytes = kDefaultMaxBodyBytes);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Any status the server answers is returned; throws HttpError, naming the host, when no
  // answer arrives: time-out, connection refused or unreachable, unknown host, TLS failure,
  // or one too large. Setting `cancelled` (from another thread) ends the exchange within
  // about a second with HttpCancelled.
  HttpResponse get(const QString& url, const std::atomic<bool>* cancelled = nullptr);

private:
  qint64 maxBodyBytes_;
  struct HandleDeleter {
    void operator()(void* handle) const;
  };
  std::unique_ptr<void, HandleDeleter> handle_;
};
