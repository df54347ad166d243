/*
 * Fills the route table with this module's functions, so that callers reach the reports through
 * ModuleRoutes alone. The window routes are lambdas that ask the registry for their window when
 * called, not at registration.
 */
#include "reports/reports_routes.h"

#include "platform/ui.h"
#include "reports/invoice_print.h"
#include "reports/laudos.h"
#include "reports/list_reports.h"
#include "reports/order_log_report.h"
#include "reports/order_print.h"
#include "reports/relmais.h"
#include "shared/ui/module_routes.h"
#include "shared/ui/window_registry.h"

void addReportRoutes(ModuleRoutes& routes) {
  routes.printOrder = printOrder;
  routes.printCommissionOrder = printCommissionOrder;
  routes.printFreightReport = printFreightReport;
  routes.analyseClients = analyseClients;
  routes.printInvoice = printInvoice;
  routes.printOrderLog = printOrderLog;
  routes.showListReports = [] { ui().showModal(windows().get<Trelmais>()); };
  routes.restrictListReports = [](const QString& representative) { windows().get<Trelmais>().restrictTo(representative); };
  routes.showCertificates = [](const CertificateSubject& subject) {
    // The subject is set on every call before the window shows, so it opens on the certificate
    // data just asked for.
    TLaudos& certificates = windows().get<TLaudos>();
    certificates.setSubject(subject);
    ui().showModal(certificates);
  };
}
