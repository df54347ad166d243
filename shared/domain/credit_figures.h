#pragma once

#include <QString>

class Db;

// What a client may still buy on credit, with the order at hand.
struct CreditFigures {
  double limit = 0;             // the limits of the client's group
  double openInstalments = 0;   // open receivables of the group
  double authorisedOrders = 0;  // the client's orders in A, E, T or L
  double invoicedOrders = 0;    // the client's invoiced orders not yet turned into instalments
  double currentOrder = 0;
  QString clientSince;          // "Cliente Desde: …" or "Cliente sem regsitro a Receber"

  double available() const { return limit - openInstalments - authorisedOrders - invoicedOrders; }
  double balance() const { return available() - currentOrder; }
};

// The credit figures of a client, with `currentOrderValue` as the order at hand.
CreditFigures creditFigures(const Db& db, const QString& client, double currentOrderValue);

// The value of an order: quantity times requested price over its "Venda" items.
double orderValue(const Db& db, qint64 orderId);
