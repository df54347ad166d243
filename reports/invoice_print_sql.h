#pragma once

#include <QString>
#include <QVariant>
#include <array>
#include <optional>

class Db;

// What the DANFE print reads of an `nfe` row.
struct InvoiceRow {
  static constexpr std::size_t kEvents = 8;
  QString chave, nprot, protcanc;
  QString xml, xmlCanc;
  std::array<QString, kEvents> eventMarks;  // cc1 .. cc8
  std::array<QString, kEvents> eventXml;    // xmlc1 .. xmlc8
};

// The invoice with this number and series; none when there is no such row.
std::optional<InvoiceRow> invoiceRow(const Db& db, const QVariant& nota, const QVariant& serie);
