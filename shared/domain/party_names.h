#pragma once

#include <QString>

class Db;

// Names shown beside a typed key; empty when there is no such row.
QString registeredClientName(const Db& db, const QString& cnpjcpf);
QString supplierName(const Db& db, const QString& cnpjcpf);
QString userName(const Db& db, const QString& login);
