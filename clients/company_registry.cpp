/*
 * Looks a company up by CNPJ over HTTP in two requests: one fetches a captcha picture, the next
 * sends the text read from it and turns the JSON answer into a RegistryAnswer. Both go through the
 * same HttpClient member and the same helper, which turns transport failures into LookupError and
 * a cancellation into LookupCancelled. Answers are judged in a fixed order, the service's own
 * refusal before the HTTP status and the status before the content, so that the user sees the most
 * specific message.
 */
#include "clients/company_registry.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

// Encodes everything outside the unreserved characters, so typed text cannot end a query parameter
// early: "a&b" becomes "a%26b". The result is pure ASCII, which fromLatin1 keeps intact.
QString parameter(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

// The registry's own CNPJ, as typed or pasted with its punctuation.
QString digitsOf(const QString& cnpj) {
  QString digits;
  // QChar::isDigit also accepts the digits of other scripts, hence the ASCII limit. "12.345/01"
  // gives "1234501".
  for (const QChar c : cnpj)
    if (c.isDigit() && c.unicode() < 128)
      digits += c;
  return digits;
}

QString unexpected(const QString& what) {
  return QStringLiteral("O serviço de consulta de CNPJ respondeu de forma inesperada (%1). Tente de novo mais "
                        "tarde ou verifique o endereço do serviço (cnpj) em quintora.ini.")
      .arg(what);
}

// Malformed JSON and valid JSON that is not an object, such as an array, both give none.
std::optional<QJsonObject> jsonObject(const QByteArray& body) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(body, &error);
  if (error.error != QJsonParseError::NoError || !document.isObject())
    return std::nullopt;
  return document.object();
}

// A refusal carries the service's message, which tells the user what to do.
[[noreturn]] void throwRefusal(const QJsonObject& answer) {
  const QString message = answer.value(QStringLiteral("message")).toString().trimmed();
  throw LookupError(message.isEmpty() ? QStringLiteral("O serviço de consulta de CNPJ recusou a consulta.")
                                      : message);
}

// A body that is not a JSON object is no refusal, so callers may dereference the answer once this
// returns true.
bool isRefusal(const std::optional<QJsonObject>& answer) {
  return answer && answer->value(QStringLiteral("status")).toString() == QStringLiteral("ERROR");
}

// Going through QVariant lets a JSON number come out as text too, 120 as "120"; a missing or null
// value becomes an empty string.
QString field(const QJsonObject& answer, const char* key) {
  return answer.value(QLatin1String(key)).toVariant().toString().trimmed();
}

}  // namespace

CompanyRegistry::CompanyRegistry(const LookupSettings& settings)
    : baseUrl_(settings.registryUrl), http_(settings.connectTimeoutMs, settings.totalTimeoutMs) {
  // An empty address stays empty, because get() takes emptiness to mean "not configured"; a lone
  // "/" would get past that check.
  if (!baseUrl_.isEmpty() && !baseUrl_.endsWith(u'/'))
    baseUrl_ += u'/';
}

HttpResponse CompanyRegistry::get(const QString& operation, const QString& query, const std::atomic<bool>* cancelled) {
  if (baseUrl_.isEmpty())
    throw LookupError(QStringLiteral("Consulta de CNPJ não configurada: informe o endereço do serviço (cnpj, na "
                                     "seção [consultas]) em quintora.ini."));
  try {
    return http_.get(baseUrl_ + operation + u'?' + query, cancelled);
  } catch (const HttpCancelled&) {
    // LookupCancelled is itself a LookupError, so a caller that treats the two differently must
    // catch it first.
    throw LookupCancelled();
  } catch (const HttpError& e) {
    throw LookupError(QString::fromStdString(e.what()));
  }
}

QByteArray CompanyRegistry::captcha(const QString& cnpj, const std::atomic<bool>* cancelled) {
  const HttpResponse response =
      get(QStringLiteral("captcha"), QStringLiteral("cnpj=") + parameter(digitsOf(cnpj)), cancelled);
  // The picture is recognised by the eight bytes every PNG begins with, not by a content-type
  // header.
  static const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);
  if (response.status == 200 && response.body.startsWith(pngSignature))
    return response.body;
  // Without a picture the body may hold a refusal. It is read before the status is checked, so the
  // service's message survives an HTTP error status.
  const std::optional<QJsonObject> answer = jsonObject(response.body);
  if (isRefusal(answer))
    throwRefusal(*answer);
  if (response.status != 200)
    throw LookupError(unexpected(QStringLiteral("erro HTTP %1").arg(response.status)));
  throw LookupError(unexpected(QStringLiteral("o captcha não é uma imagem PNG")));
}

std::optional<RegistryAnswer> CompanyRegistry::consult(const QString& cnpj, const QString& captchaText,
                                                       const std::atomic<bool>* cancelled) {
  const HttpResponse response =
      get(QStringLiteral("consulta"),
          QStringLiteral("cnpj=%1&captcha=%2").arg(parameter(digitsOf(cnpj)), parameter(captchaText.trimmed())),
          cancelled);
  const std::optional<QJsonObject> answer = jsonObject(response.body);
  if (isRefusal(answer))
    throwRefusal(*answer);
  if (response.status != 200)
    throw LookupError(unexpected(QStringLiteral("erro HTTP %1").arg(response.status)));
  if (!answer)
    throw LookupError(unexpected(QStringLiteral("a resposta não é um objeto JSON")));
  // Only an answer with HTTP status 200 gets this far, so NOT_FOUND in a 404 body is reported as
  // an HTTP error instead of giving none.
  const QString status = answer->value(QStringLiteral("status")).toString();
  if (status == QStringLiteral("NOT_FOUND"))
    return std::nullopt;
  if (status != QStringLiteral("OK"))
    throw LookupError(unexpected(QStringLiteral("a resposta não traz a situação da consulta")));
  // The name is the one field an "OK" answer must have; the others may come back empty.
  if (field(*answer, "nome").isEmpty())
    throw LookupError(unexpected(QStringLiteral("a resposta não traz o nome da empresa")));

  RegistryAnswer company;
  company.name = field(*answer, "nome");
  company.tradeName = field(*answer, "fantasia");
  company.street = field(*answer, "logradouro");
  company.number = field(*answer, "numero");
  company.complement = field(*answer, "complemento");
  company.district = field(*answer, "bairro");
  company.city = field(*answer, "municipio");
  company.state = field(*answer, "uf");
  company.cep = field(*answer, "cep");
  company.email = field(*answer, "email");
  company.telephone = field(*answer, "telefone");
  company.status = field(*answer, "situacao");
  return company;
}
