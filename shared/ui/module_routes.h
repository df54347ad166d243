#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QWidget;
class WaitPanel;
struct CreditFigures;

// The order list's filters its reports take over.
struct ListReportFilters {
  QString status;  // one letter, empty = every status
  QString representative;
  QString client;
  QDate from, to;
};

// What a new document of the store starts with.
struct NewDocumentPreset {
  QString descricao;
  QString cliente;
  QString fornecedor;
};

// The orders of one representative whose commission is to be generated.
struct CommissionSelection {
  QString orders;  // the order ids, comma-separated
  QString representative;
  QDate baseDate;  // the commission date of the last selected order
};

// An order item whose quality certificates are asked for.
struct CertificateSubject {
  QString item;
  QString product;
};

// One row of the order log as its window lists it.
struct OrderLogLine {
  QString documento, data, tipo, usuario, descricao;
};

// The windows and prints of one subsystem that another opens. Each subsystem registers its
// own entries when the module creates the windows, so a caller knows the entry, never the
// window behind it. Calling an entry nobody registered throws std::bad_function_call.
struct ModuleRoutes {
  static constexpr std::size_t kOrderDocumentSlots = 5;

  // Commission.
  std::function<void(qint64 order)> showOrderPayables;
  std::function<bool(const CommissionSelection&)> generateCommission;  // true once generated

  // Clients.
  std::function<void(const QString& client, const QString& clientName, const CreditFigures&)> showCreditAnalysis;
  std::function<void()> showClientPreRegistrations;  // modal, maximised

  // Documents.
  std::function<void(const std::array<QString, kOrderDocumentSlots>& identifiers)> showOrderDocuments;
  std::function<void(QLineEdit& number)> pickDocument;
  std::function<void(const QString& number, WaitPanel& panel)> openDocument;
  std::function<std::optional<int>(const NewDocumentPreset&)> createDocument;

  // Reports.
  std::function<void(qint64 order, QWidget* parent)> printOrder;
  std::function<void(qint64 order, QWidget* parent)> printCommissionOrder;
  std::function<void(const ListReportFilters&, QWidget* parent)> printFreightReport;
  std::function<void(const ListReportFilters&, QWidget* parent)> analyseClients;
  std::function<void(const QVariant& nota, const QVariant& serie, QWidget* parent)> printInvoice;
  std::function<void()> showListReports;
  std::function<void(const QString& representative)> restrictListReports;
  std::function<void(const CertificateSubject&)> showCertificates;
  std::function<void(const std::vector<OrderLogLine>&, QWidget* parent)> printOrderLog;
};

// The entries of the entry call that is running.
ModuleRoutes& routes();
