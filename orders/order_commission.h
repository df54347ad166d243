#pragma once

#include <QtGlobal>

class Db;

// Stores in the order header the commission of its "Venda" items:
// sum of (authorised quantity x authorised price - authorised discount) x commission / 100.
// An order without such items gets null.
void recalculateOrderCommission(const Db& db, qint64 orderId);
