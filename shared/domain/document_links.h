#pragma once

#include <QString>
#include <optional>

class Db;

// Identifiers arrive as typed text; anything but a whole number names no document.
std::optional<int> documentNumber(const QString& text);

// The description of a stored document; empty for an unknown or empty identifier.
QString documentDescription(const Db& db, const QString& id);

// A stored document is marked while some record refers to it.
void markDocumentLinked(const Db& db, int documentId);

// Clears the mark unless a receivable, payable, purchase request, order, client or client
// pre-registration still refers to the document.
void releaseDocumentIfUnreferenced(const Db& db, int documentId);
