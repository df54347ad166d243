#pragma once

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

class Db;

// Column values of one row; only the columns a test cares about.
using Row = std::vector<std::pair<QString, QVariant>>;

// The base row with the overriding columns replaced or added.
Row merged(Row base, const Row& overrides);

// Inserts one row and answers the key the database generated (invalid when none).
QVariant insertRow(const Db& db, const QString& table, const Row& row);

void insertConfig(const Db& db, int code, const QString& value);

struct OrderItem {
  qint64 order = 0;
  QString tipocfop = QStringLiteral("Venda");
  QVariant qtdautorizada = 1.0;
  QVariant valorautorizado = 0.0;
  QVariant descontoitemautorizado = 0.0;
  QVariant comissao = 0.0;
};
void insertOrderItem(const Db& db, const OrderItem& item);
