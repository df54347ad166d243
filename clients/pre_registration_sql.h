#pragma once

#include <QString>
#include <optional>

class Db;
class QSqlRecord;
class SqlQuery;

// Every column of the pre-registrations pending ("1") or registered ("2"), by name;
// only those one representative entered when `enteredBy` is given.
SqlQuery preRegistrationList(const Db& db, bool registered, const std::optional<QString>& enteredBy);

bool clientExists(const Db& db, const QString& cnpjcpf);
bool preRegistrationExists(const Db& db, const QString& cnpjcpf);

// The statements below act on every pre-registration row of the CNPJ/CPF.
void deletePreRegistration(const Db& db, const QString& cnpjcpf);
void markDocumentationValidated(const Db& db, const QString& cnpjcpf);
void setAuthorisedLimit(const Db& db, const QString& cnpjcpf, double limit);
void markRegistered(const Db& db, const QString& cnpjcpf);

// A new client from a pre-registration row: its data, the authorised limit as `limite`,
// `numero` "0" and `status` "1".
void insertClientFrom(const Db& db, const QSqlRecord& preRegistration);
// Lets the representative see and sell to the client.
void linkRepresentativeToClient(const Db& db, const QString& representative, const QString& client);
