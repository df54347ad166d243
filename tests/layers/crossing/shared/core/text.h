#include "shared/ui/data_grid.h"
