#pragma once

#include "shared/core/db.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <array>

// What the commission query is asked for.
struct CommissionFilter {
  QList<qint64> orders;
  QString ignoredAccount;  // receivables booked on it never count
  QDateTime overdueBefore;
};

// One row per selected order and authorised invoice: the order's figures and its
// commission, the items' weighted rate applied to what its invoices produced in receivables.
SqlQuery commissionQuery(const Db& db, const CommissionFilter& filter);

// Whether any of the orders already has commission payables. Inside a transaction it
// first counts a generation on the orders' headers, so two users generating for the same
// order run one after the other and the second finds the first one's links; on a cluster
// the second one's commit fails instead (DbConflict).
bool commissionGenerated(const Db& db, const QList<qint64>& orders);

// Whether a payable's document number already starts with the key.
bool payableKeyInUse(const Db& db, const QString& key);

// The columns of one commission payable that vary; the others are fixed.
struct CommissionPayable {
  std::array<int, 3> docs{};
  QString numerodocumento;
  double valor = 0;
  QString fornecedor;
  QString planodeconta;
  QString centrodecusto;
  QDate due;
  QDate launched;
  QString localdb;
  int serie = 0;
  int nota = 0;
  QString parcela;
  QString nfexnfce;
  QString competencia;
};

void insertCommissionPayable(const Db& db, const CommissionPayable& payable);
void linkCommissionPayable(const Db& db, const QString& numerodocumento, qint64 order, const QDateTime& when);
