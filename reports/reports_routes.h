#pragma once

struct ModuleRoutes;

// Registers what other subsystems open here: the order prints, the invoice's DANFE, the
// list's reports and the quality certificates.
void addReportRoutes(ModuleRoutes& routes);
