#pragma once

#include "shared/core/db.h"

#include <QSqlRecord>
#include <optional>
#include <utility>
#include <vector>

// The order's header row.
std::optional<QSqlRecord> orderHeader(const Db& db, qint64 orderId);

// The client row; with a representative, only when the client is linked to him.
std::optional<QSqlRecord> clientRecord(const Db& db, const QString& cnpjcpf, const std::optional<QString>& representative);

// Contacts of the client's most recent order that has an e-mail.
std::optional<QSqlRecord> latestOrderContacts(const Db& db, const QString& client);

// The carrier's name; with a representative, only of carriers linked to him.
QString carrierName(const Db& db, const QString& cnpjcpf, const std::optional<QString>& representative);

// Stock locations offered in orders: id and description.
std::vector<std::pair<int, QString>> stockLocations(const Db& db);
