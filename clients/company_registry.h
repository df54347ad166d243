#pragma once

#include "clients/lookup_settings.h"
#include "platform/http_client.h"

#include <QByteArray>
#include <QString>
#include <optional>

struct RegistryAnswer {
  QString name;  // nome: the company's legal name
  QString tradeName;
  QString street;
  QString number;
  QString complement;
  QString district;
  QString city;
  QString state;
  QString cep;
  QString email;
  QString telephone;
  QString status;  // situacao: "ATIVA", "BAIXADA", ...
};

// The company-registry consultation by CNPJ, behind a captcha. The service remembers the
// captcha it showed in a session cookie, so the same object must ask for the captcha and
// then consult.
class CompanyRegistry {
public:
  explicit CompanyRegistry(const LookupSettings& settings);

  // The captcha's PNG picture. Throws LookupError when the service is not configured, not
  // reachable, refuses or sends something else.
  QByteArray captcha(const QString& cnpj, const std::atomic<bool>* cancelled = nullptr);
  // Empty when the service says it has no such company; throws LookupError with the
  // service's own message when it refuses (a wrong or expired captcha, a refused CNPJ).
  // Both throw LookupCancelled once `cancelled` is set.
  std::optional<RegistryAnswer> consult(const QString& cnpj, const QString& captchaText,
                                        const std::atomic<bool>* cancelled = nullptr);

private:
  HttpResponse get(const QString& operation, const QString& query, const std::atomic<bool>* cancelled);

  QString baseUrl_;
  HttpClient http_;
};
