/*
 * Turns a CEP into an address by asking ViaCEP for its JSON and mapping the answer to a
 * PostalAddress. The result holds one address or nothing: an empty list means "not found", while
 * failures to reach the service or to understand it are thrown. On the way the street is split
 * into its type and its name by comparing the first word with a fixed list.
 */
#include "clients/postal_code_service.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

// Form D splits an accented letter into its base letter and combining marks, and the marks are
// then dropped: "Praça" becomes "Praca".
QString withoutAccents(const QString& text) {
  QString plain;
  for (const QChar c : text.normalized(QString::NormalizationForm_D))
    if (c.category() != QChar::Mark_NonSpacing)
      plain += c;
  return plain;
}

// The types the Correios put in front of street names, written plain and in lower case.
bool isStreetType(const QString& word) {
  // Entries must be single words without accents and in lower case, since the word looked up is
  // reduced to that form; any other entry would never match.
  static const QSet<QString> types = {
      "acesso",  "alameda", "avenida",  "beco",      "conjunto", "estrada",  "ladeira",   "largo",   "loteamento",
      "marginal", "parque", "passagem", "passarela", "praca",    "quadra",   "residencial", "rodovia", "rua",
      "servidao", "setor",  "travessa", "trevo",     "via",      "viaduto",  "viela",     "vila"};
  return types.contains(withoutAccents(word).toLower());
}

// ViaCEP sends the street whole; the form keeps its type apart.
void splitStreet(const QString& street, PostalAddress& address) {
  // After simplified() the first space ends the first word. "Praça da Sé" gives the type "Praça",
  // accent kept, and the name "da Sé". A single word such as "Rua", or an unlisted start such as
  // "Av.", leaves the whole text as the name.
  const QString text = street.simplified();
  const qsizetype space = text.indexOf(u' ');
  if (space > 0 && isStreetType(text.left(space))) {
    address.streetType = text.left(space);
    address.streetName = text.mid(space + 1);
  } else {
    address.streetName = text;
  }
}

// Accepts the flag both as the JSON boolean true and as the text "true"; a missing key counts as
// found.
bool saysNotFound(const QJsonObject& answer) {
  const QJsonValue erro = answer.value(QStringLiteral("erro"));
  return erro.toBool() || erro.toString().compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

QString unexpected(const QString& what) {
  return QStringLiteral("O serviço de CEP respondeu de forma inesperada (%1). Tente de novo mais tarde ou "
                        "verifique o endereço do serviço (cep) em quintora.ini.")
      .arg(what);
}

}  // namespace

PostalCodeService::PostalCodeService(const LookupSettings& settings)
    : baseUrl_(settings.postalCodeUrl), http_(settings.connectTimeoutMs, settings.totalTimeoutMs) {
  if (!baseUrl_.endsWith(u'/'))
    baseUrl_ += u'/';
}

std::vector<PostalAddress> PostalCodeService::search(const QString& cep, const std::atomic<bool>* cancelled) {
  // Keeps ASCII digits only, so "01001-000" is sent as "01001000".
  QString digits;
  for (const QChar c : cep)
    if (c.isDigit() && c.unicode() < 128)
      digits += c;
  if (digits.size() != 8)
    return {};

  HttpResponse response;
  try {
    response = http_.get(baseUrl_ + digits + QStringLiteral("/json/"), cancelled);
  } catch (const HttpCancelled&) {
    throw LookupCancelled();
  } catch (const HttpError& e) {
    throw LookupError(QString::fromStdString(e.what()));
  }
  // ViaCEP answers 400 to a CEP it considers malformed: for the user that is "not found".
  if (response.status == 400)
    return {};
  if (response.status < 200 || response.status > 299)
    throw LookupError(unexpected(QStringLiteral("erro HTTP %1").arg(response.status)));

  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(response.body, &error);
  if (error.error != QJsonParseError::NoError)
    throw LookupError(unexpected(QStringLiteral("a resposta não é JSON")));
  if (!document.isObject())
    throw LookupError(unexpected(QStringLiteral("a resposta não é um endereço")));
  const QJsonObject answer = document.object();
  // Must come before the city check: a not-found answer without a city would otherwise be thrown
  // as an unexpected one.
  if (saysNotFound(answer))
    return {};
  // Only the city's presence as a string is required. The other fields fall back to empty text
  // when they are missing or not strings.
  if (!answer.value(QStringLiteral("localidade")).isString())
    throw LookupError(unexpected(QStringLiteral("a resposta não traz a cidade")));

  PostalAddress address;
  address.ibge = answer.value(QStringLiteral("ibge")).toString();
  splitStreet(answer.value(QStringLiteral("logradouro")).toString(), address);
  address.complement = answer.value(QStringLiteral("complemento")).toString();
  address.city = answer.value(QStringLiteral("localidade")).toString();
  address.state = answer.value(QStringLiteral("uf")).toString();
  address.district = answer.value(QStringLiteral("bairro")).toString();
  return {address};
}
