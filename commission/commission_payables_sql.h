#pragma once

#include <QtGlobal>

class Db;
class SqlQuery;

// codigopedido, status, valor, valorpago, datavencimento and datapagamento of every
// commission instalment generated for the order.
SqlQuery commissionPayables(const Db& db, qint64 orderId);
