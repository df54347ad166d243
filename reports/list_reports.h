#pragma once

#include "shared/ui/module_routes.h"

class QWidget;

// "Relatorio de Frete": the listed orders grouped by shipping date, in the preview.
void printFreightReport(const ListReportFilters& filters, QWidget* parent);

// "Analitico clientes": every representative–client link with the client's receivable
// figures, saved as a spreadsheet or shown in the preview.
void analyseClients(const ListReportFilters& filters, QWidget* parent);
