#pragma once

struct ModuleRoutes;

// Registers what other subsystems open here: the client's credit analysis.
void addClientRoutes(ModuleRoutes& routes);
