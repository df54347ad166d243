#pragma once

struct ModuleRoutes;

// Registers what other subsystems open here: the client's credit analysis and the client
// pre-registrations.
void addClientRoutes(ModuleRoutes& routes);
