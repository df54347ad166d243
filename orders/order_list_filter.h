#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// Which date the list's range applies to.
enum class ListDate { OrderDate, PlannedShipment, CommissionDate, InvoiceIssue };

// Receivable figures the list may be limited to.
enum class ReceivableFilter { All, OpenBalance, PaidInFull, OpenOrPaid };

// Everything the order list query depends on, read from the main window's filters.
struct OrderListFilter {
  QString ignoredAccount;      // receivables on this chart-of-accounts code do not count
  QDateTime overdueBefore;     // an open receivable due before this is overdue
  ListDate dateKind = ListDate::OrderDate;
  QDate from, to;              // both included
  QString status;              // one letter; empty lists every status
  bool withCertificateOnly = false;
  QString representative;      // empty: every representative
  QStringList clients;         // empty: every client
  std::optional<qint64> orderNumber;
  std::optional<qint64> invoiceNumber;
  ReceivableFilter receivables = ReceivableFilter::All;
  QString movementType;        // empty: every movement type
  QString ordering;            // a result column; empty orders by id
};
