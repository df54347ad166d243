#include "shared/ui/lookup/pesquisacliente.h"
