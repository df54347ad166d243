#pragma once

#include "clients/lookup_settings.h"
#include "platform/http_client.h"

#include <QString>
#include <vector>

struct PostalAddress {
  QString ibge;        // IBGE municipality code
  QString streetType;  // "Rua", "Avenida", ...; empty when the street's name does not start with one
  QString streetName;
  QString complement;
  QString city;
  QString state;
  QString district;
};

// The postal-code search of ViaCEP (its JSON format).
class PostalCodeService {
public:
  explicit PostalCodeService(const LookupSettings& settings);

  // Empty when the CEP does not have 8 digits (the service is then not asked) or is
  // unknown. Throws LookupError when the service cannot be reached or answers nonsense,
  // LookupCancelled once `cancelled` is set.
  std::vector<PostalAddress> search(const QString& cep, const std::atomic<bool>* cancelled = nullptr);

private:
  QString baseUrl_;
  HttpClient http_;
};

