#pragma once

class TPrincipal;

// The list's "Gerar": checks the selected orders and opens the commission generation.
void openCommissionGeneration(TPrincipal& list);
