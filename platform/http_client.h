#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <stdexcept>

// A failed HTTP exchange, with a message the user can act on.
class HttpError : public std::runtime_error {
public:
  explicit HttpError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

struct HttpResponse {
  long status = 0;
  QString contentType;  // as sent, e.g. "application/json; charset=utf-8"; empty when none
  QByteArray body;
};

// HTTP(S) GET over libcurl. The object keeps one handle, so the cookies a service sets
// (its session) and the open connection carry over to the next call; redirects are not
// followed, and answer as their 3xx status.
class HttpClient {
public:
  HttpClient(int connectTimeoutMs, int totalTimeoutMs);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Any status the server answers is returned; throws HttpError, naming the host, when no
  // answer arrives: time-out, connection refused or unreachable, unknown host, TLS failure.
  HttpResponse get(const QString& url);

private:
  struct HandleDeleter {
    void operator()(void* handle) const;
  };
  std::unique_ptr<void, HandleDeleter> handle_;
};
