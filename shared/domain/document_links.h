#pragma once

class Db;

// A stored document is marked while some record refers to it.
void markDocumentLinked(const Db& db, int documentId);

// Clears the mark unless a receivable, payable, purchase request or order still refers to
// the document.
void releaseDocumentIfUnreferenced(const Db& db, int documentId);
