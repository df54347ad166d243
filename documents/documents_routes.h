#pragma once

struct ModuleRoutes;

// Registers what other subsystems open here: the order's documents and the document slots' picking, viewing and creating.
void addDocumentRoutes(ModuleRoutes& routes);
