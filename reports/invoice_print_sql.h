#pragma once

#include <QString>
#include <QVariant>
#include <array>
#include <optional>

class Db;

// A document column: its text, left out (null) when it is larger than the reader takes.
struct StoredDocument {
  QString text;
  qint64 bytes = 0;
};

// What the DANFE print reads of an `nfe` row.
struct InvoiceRow {
  static constexpr std::size_t kEvents = 8;
  QString chave, nprot, protcanc;
  StoredDocument xml, xmlCanc;
  std::array<QString, kEvents> eventMarks;        // cc1 .. cc8
  std::array<StoredDocument, kEvents> eventXml;  // xmlc1 .. xmlc8
};

// The invoice with this number and series; none when there is no such row.
std::optional<InvoiceRow> invoiceRow(const Db& db, const QVariant& nota, const QVariant& serie);
