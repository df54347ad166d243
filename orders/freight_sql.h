#pragma once

#include <QDateTime>
#include <QString>

class Db;

// An order's freight programming: when it ships, with whom, what load and at what price.
struct FreightProgramming {
  QDateTime shipment;  // invalid: none
  QString carrier;
  QString loadType;  // a tipodefrete id as typed; empty for none
  double price = 0;
};

void saveFreightProgramming(const Db& db, qint64 orderId, const FreightProgramming& freight);
// Empty when the text names no freight type.
QString freightTypeDescription(const Db& db, const QString& id);
