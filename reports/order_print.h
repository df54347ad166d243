#pragma once

#include "reports/engine/report.h"

class QWidget;
struct OrderPrintData;

// "Pedido" of the order list: the order's full print in the preview.
void printOrder(qint64 orderId, QWidget* parent);
// "Pedido comissão": the print with the commission of the authorised values.
void printCommissionOrder(qint64 orderId, QWidget* parent);

// The full order print: header, client and delivery, items with requested and authorised
// values and commission, additional data and payment forms. Landscape A4.
Report orderReport(const OrderPrintData& order, const QDateTime& printedAt);

// The commission print: client, terms, items with the commission on their authorised net.
Report commissionOrderReport(const OrderPrintData& order, const QDateTime& printedAt);
