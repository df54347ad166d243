#include "orders/commission_opening.h"

void openCommissionGeneration(TPrincipal&) {}
