#pragma once

#include <QVariant>
#include <optional>

class Db;

// Some builds of the MariaDB client library (libmariadb3 1:10.11.18) hand Qt's driver an
// invalid value for every date read through a prepared statement, so every date of the
// module would show empty. The module checks one known date when it connects.

// The known date, read the way every window reads its dates.
QVariant readKnownDate(const Db& db);

// The message for the user when the value read is not the known date; nullopt when it is.
std::optional<QString> preparedDateFault(const QVariant& readBack);
