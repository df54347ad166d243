/*
 * Reads and updates the rows of documentos_controle that the document store relies on, and checks
 * who may view a document. Identifiers arriving as text go through documentNumber before they are
 * bound.
 */
#include "documents/document_store_sql.h"

#include "shared/core/db.h"
#include "shared/domain/document_links.h"

int greatestDocumentId(const Db& db) {
  SqlQuery q = db.prepare(QStringLiteral("SELECT MAX(id) AS id FROM documentos_controle"));
  q.exec();
  // MAX over an empty table still returns one row, holding NULL, which toInt() turns into 0.
  return q.next() ? q.value(QStringLiteral("id")).toInt() : 0;
}

std::optional<StoredDocument> storedDocument(const Db& db, const QString& id) {
  const auto number = documentNumber(id);
  if (!number)
    return std::nullopt;
  SqlQuery q = db.prepare(QStringLiteral("SELECT id, extencao, st, tamanho FROM documentos_controle WHERE id = :id"));
  q.bind(QStringLiteral("id"), *number).exec();
  if (!q.next())
    return std::nullopt;
  // 'E' is the state markDocumentSent writes; any other value, or NULL, reads as not sent.
  StoredDocument document{q.value(QStringLiteral("id")).toString(), q.value(QStringLiteral("extencao")).toString(),
                          q.value(QStringLiteral("st")).toString().trimmed() == QStringLiteral("E"), std::nullopt};
  if (const QVariant size = q.value(QStringLiteral("tamanho")); !size.isNull())
    document.size = size.toLongLong();
  return document;
}

bool mayViewDocument(const Db& db, const QString& id, const QString& login) {
  SqlQuery q = db.prepare(QStringLiteral(
      "SELECT NOT EXISTS (SELECT 1 FROM documentos_usuario_permissao WHERE documento = :id)"
      " OR EXISTS (SELECT 1 FROM documentos_usuario_permissao WHERE documento = :id AND usuario = :login) AS allowed"));
  // A text without a number is checked as document 0, so a yes does not prove that the document
  // exists; openDocument still needs storedDocument for that.
  q.bind(QStringLiteral("id"), documentNumber(id).value_or(0)).bind(QStringLiteral("login"), login).exec();
  return q.next() && q.value(QStringLiteral("allowed")).toBool();
}

void markDocumentSent(const Db& db, int id, qint64 size) {
  db.prepare(QStringLiteral("UPDATE documentos_controle SET st = 'E', tamanho = :tamanho WHERE id = :id"))
      .bind(QStringLiteral("tamanho"), size)
      .bind(QStringLiteral("id"), id)
      .exec();
}
