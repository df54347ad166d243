/*
 * Fetches a URL over one reused libcurl handle and turns the outcome into a response or an
 * exception. The constructor sets the options that hold for every call; get() adds those of a
 * single call, pointing curl at a Receiving on its own stack. While the transfer runs, curl calls
 * appendToBody and checkCancelled, which share that struct: one fills the body and enforces the
 * limit, the other watches the cancel flag. Afterwards get() translates curl's code into
 * HttpCancelled or an HttpError with a Portuguese message.
 */
#include "platform/http_client.h"

#include <QUrl>
#include <curl/curl.h>

namespace {

// State of one transfer, shared by both callbacks. It borrows the body and the flag, so both must
// outlive curl_easy_perform.
struct Receiving {
  QByteArray* body;
  qint64 maxBytes;
  const std::atomic<bool>* cancelled;
  bool tooLarge = false;
};

// curl hands over the body already inflated, a piece at a time: counting here caps what a
// compressed answer may grow to as well as a plain one.
size_t appendToBody(char* data, size_t size, size_t count, void* context) {
  auto* receiving = static_cast<Receiving*>(context);
  const qint64 bytes = qint64(size * count);
  // The limit itself is allowed: with 2097152 as maxBytes, a body of exactly that size passes and
  // one more byte ends the transfer. The piece that crosses the limit is not appended.
  if (receiving->body->size() + bytes > receiving->maxBytes) {
    // curl reports a short write as a general write error, so this flag is what lets get() choose
    // the size message.
    receiving->tooLarge = true;
    return 0;  // curl ends the transfer
  }
  receiving->body->append(data, qsizetype(bytes));
  return size * count;
}

int checkCancelled(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* receiving = static_cast<Receiving*>(context);
  // A nonzero answer makes curl_easy_perform return CURLE_ABORTED_BY_CALLBACK; a null flag means
  // the call cannot be cancelled.
  return receiving && receiving->cancelled && receiving->cancelled->load() ? 1 : 0;
}

QString tooLarge(const QString& host, qint64 maxBytes) {
  return QStringLiteral("A resposta do serviço em %1 passou de %2 KB e foi recusada. Verifique o endereço "
                        "configurado para o serviço.")
      .arg(host)
      .arg(maxBytes / 1024);
}

QString failure(CURLcode code, const QString& host, const char* detail) {
  switch (code) {
  case CURLE_OPERATION_TIMEDOUT:
    return QStringLiteral("O serviço em %1 não respondeu a tempo. Tente de novo em alguns instantes.").arg(host);
  case CURLE_COULDNT_CONNECT:
    return QStringLiteral("Não foi possível conectar ao serviço em %1. Verifique a conexão com a internet "
                          "e se o serviço está no ar.")
        .arg(host);
  case CURLE_COULDNT_RESOLVE_HOST:
    return QStringLiteral("O endereço %1 não foi encontrado. Verifique a conexão com a internet e o "
                          "endereço configurado para o serviço.")
        .arg(host);
  case CURLE_URL_MALFORMAT:
  case CURLE_UNSUPPORTED_PROTOCOL:
    return QStringLiteral("O endereço configurado para o serviço não é válido: %1").arg(host);
  case CURLE_SSL_CONNECT_ERROR:
  case CURLE_PEER_FAILED_VERIFICATION:
  case CURLE_SSL_CACERT_BADFILE:
    return QStringLiteral("A conexão segura com %1 falhou: %2. Verifique a data e a hora do computador.")
        .arg(host, QString::fromUtf8(detail));
  default:
    return QStringLiteral("A comunicação com %1 falhou: %2").arg(host, QString::fromUtf8(detail));
  }
}

}  // namespace

void HttpClient::HandleDeleter::operator()(void* handle) const { curl_easy_cleanup(static_cast<CURL*>(handle)); }

HttpClient::HttpClient(int connectTimeoutMs, int totalTimeoutMs, qint64 maxBodyBytes) : maxBodyBytes_(maxBodyBytes) {
  // Runs once per process, however many clients are made; a failure is remembered, and every later
  // constructor throws too.
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  handle_.reset(initialised ? curl_easy_init() : nullptr);
  if (!handle_)
    throw HttpError(QStringLiteral("A biblioteca de comunicação (libcurl) não pôde ser iniciada."));
  CURL* h = handle_.get();
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(connectTimeoutMs));
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(totalTimeoutMs));
  // Keeps curl from using signals for its time-outs, which is unsuitable in a program with several
  // threads.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  // An empty file name switches on the in-memory cookie engine without reading a file.
  curl_easy_setopt(h, CURLOPT_COOKIEFILE, "");
  curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(h, CURLOPT_USERAGENT, "quintora");
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, appendToBody);
  // A length announced past the limit is refused before the body comes.
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBodyBytes));
  // curl calls the progress function only with this switched off; without it, cancelling would
  // have no effect.
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, checkCancelled);
}

HttpClient::~HttpClient() = default;

HttpResponse HttpClient::get(const QString& url, const std::atomic<bool>* cancelled) {
  CURL* h = handle_.get();
  HttpResponse response;
  Receiving receiving{&response.body, maxBodyBytes_, cancelled};
  char detail[CURL_ERROR_SIZE] = {};
  // curl copies the URL, so the temporary bytes may go at the end of this statement.
  curl_easy_setopt(h, CURLOPT_URL, url.toUtf8().constData());
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &receiving);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &receiving);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, detail);
  const CURLcode code = curl_easy_perform(h);
  // The handle outlives this call, but these three pointers lead to locals, so they are cleared
  // before any return or throw.
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, nullptr);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, nullptr);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, nullptr);
  if (code != CURLE_OK) {
    // Text that does not parse to a host is shown whole, so the message still names what was
    // configured.
    const QString host = QUrl(url).host().isEmpty() ? url : QUrl(url).host();
    if (code == CURLE_ABORTED_BY_CALLBACK)
      throw HttpCancelled();
    if (receiving.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
      throw HttpError(tooLarge(host, maxBodyBytes_));
    throw HttpError(failure(code, host, detail[0] ? detail : curl_easy_strerror(code)));
  }
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.status);
  const char* type = nullptr;
  // The text belongs to the handle, so it is copied; the pointer is null when the server sent no
  // content type.
  if (curl_easy_getinfo(h, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
    response.contentType = QString::fromLatin1(type);
  return response;
}
