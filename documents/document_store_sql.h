#pragma once

#include <QString>
#include <optional>

class Db;

// What the store needs of a document's row to find its file.
struct StoredDocument {
  QString id;         // plain decimal text
  QString extension;  // with its leading dot, as chosen
  bool sent = false;  // the file is on the server
  std::optional<qint64> size;  // bytes uploaded; unknown for rows written elsewhere without it
};

// The greatest identifier in use; 0 for an empty store.
int greatestDocumentId(const Db& db);
std::optional<StoredDocument> storedDocument(const Db& db, const QString& id);
// A document without any permission row is open to every user.
bool mayViewDocument(const Db& db, const QString& id, const QString& login);
void markDocumentSent(const Db& db, int id, qint64 size);
