#pragma once

#include "shared/core/errors.h"

#include <QString>

// A look-up of the client pre-registration that failed, with what the user can do about it.
class LookupError : public AppError {
public:
  using AppError::AppError;
};

// The user gave the look-up up; nothing is to be reported or changed.
class LookupCancelled : public LookupError {
public:
  LookupCancelled() : LookupError(QStringLiteral("Consulta cancelada.")) {}
};

// Where the pre-registration form looks up postal codes and companies: section [consultas]
// of quintora.ini in the working directory, beside the module's other local files such as
// ftplocal.ini. A missing file or key gives the default.
struct LookupSettings {
  QString postalCodeUrl = QStringLiteral("https://viacep.com.br/ws/");  // cep
  QString registryUrl;                                                  // cnpj; empty: not configured
  int connectTimeoutMs = 10000;                                         // conexao_ms
  int totalTimeoutMs = 30000;                                           // total_ms
};

LookupSettings readLookupSettings(const QString& path);
// The settings in quintora.ini of the working directory.
LookupSettings lookupSettings();
