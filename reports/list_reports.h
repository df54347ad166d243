#pragma once

#include <QDate>
#include <QString>

class QWidget;

// The order list's filters the list reports read.
struct ListReportFilters {
  QString status;  // one letter, empty = every status
  QString representative;
  QString client;
  QDate from, to;
};

// "Relatorio de Frete": the listed orders grouped by shipping date, in the preview.
void printFreightReport(const ListReportFilters& filters, QWidget* parent);

// "Analitico clientes": every representative–client link with the client's receivable
// figures, saved as a spreadsheet or shown in the preview.
void analyseClients(const ListReportFilters& filters, QWidget* parent);
