#pragma once

#include "shared/core/db.h"

#include <QDate>

// Whether the order has rows in its payment plan.
bool hasInstalments(const Db& db, qint64 orderId);

// Drops the order's whole payment plan; a change of its items invalidates it.
void deleteInstalments(const Db& db, qint64 orderId);

// One instalment of an order's payment plan as the order form enters it.
struct Instalment {
  qint64 order = 0;
  int days = 0;
  double amount = 0;
  QDate date;
  QString base;
  int discountType = 0;
  double discount = 0;
};

// The order's instalments for the grid: id, xbase, dias, data, valor.
SqlQuery instalmentRows(const Db& db, qint64 orderId);
int instalmentCount(const Db& db, qint64 orderId);
double instalmentSum(const Db& db, qint64 orderId);
void insertInstalment(const Db& db, const Instalment& instalment);
void deleteInstalment(const Db& db, qint64 instalmentId);
