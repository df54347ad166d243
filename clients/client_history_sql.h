#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

class Db;

// What the client analysis shows of a client's past purchases and payments.

struct PaidInstalment {
  QDateTime due;
  QDateTime paid;
};

// The client's settled receivables issued after the given date.
std::vector<PaidInstalment> paidInstalments(const Db& db, const QString& client, QDate after);

struct MonthPurchases {
  QString month;  // "yy/mm"
  double total = 0;
};

// The client's receivables issued after the given date, cancelled ones left out, summed
// per month of issue, by month.
std::vector<MonthPurchases> monthlyPurchases(const Db& db, const QString& client, QDate after);
