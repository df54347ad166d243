#pragma once

#include "shared/core/db.h"

#include <QDate>
#include <QString>
#include <optional>

// Which documents the search lists by their link marker.
enum class DocumentLink { Any, Unlinked, Linked };

struct DocumentSearch {
  QString description;  // found anywhere in the description; its %, _ and \ match literally
  QDate from;           // document dates from this day ...
  QDate to;             // ... to this one, both days included
  std::optional<QString> client;    // CNPJ/CPF; none: any client
  std::optional<QString> supplier;  // CNPJ/CPF; none: any supplier
  DocumentLink link = DocumentLink::Any;
  // The typed identifier; none: any. A text that is not a whole number matches nothing.
  std::optional<QString> id;
};

// Every column of the matching documents, ordered by description.
SqlQuery documentSearchQuery(const Db& db, const DocumentSearch& search);

