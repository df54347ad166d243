#include "documents/document_search_sql.h"
