#pragma once

struct ModuleRoutes;

// Registers what other subsystems open here: the order's commission payables and commission generation.
void addCommissionRoutes(ModuleRoutes& routes);
