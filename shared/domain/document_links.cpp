/*
 * Turns typed identifiers into document keys and keeps the `vinculo` mark of `documentos_controle`
 * in step with the records that refer to a document. Marking is unconditional, while releasing
 * looks for remaining references itself, so a caller has to drop its own reference first or the
 * mark stays.
 */
#include "shared/domain/document_links.h"

#include "shared/core/db.h"

std::optional<int> documentNumber(const QString& text) {
  bool ok = false;
  // Surrounding blanks are accepted, so " 12 " gives 12; "12a", an empty text and a number beyond
  // the range of int, such as 3000000000, give nothing.
  const int id = text.trimmed().toInt(&ok);
  return ok ? std::optional<int>(id) : std::nullopt;
}

QString documentDescription(const Db& db, const QString& id) {
  const auto number = documentNumber(id);
  if (!number)
    return QString();
  SqlQuery q = db.prepare(QStringLiteral("SELECT descricao FROM documentos_controle WHERE id = :id"));
  q.bind(QStringLiteral("id"), *number).exec();
  return q.next() ? q.value(QStringLiteral("descricao")).toString() : QString();
}

void markDocumentLinked(const Db& db, int documentId) {
  db.prepare(QStringLiteral("UPDATE documentos_controle SET vinculo = 'X' WHERE id = :id"))
      .bind(QStringLiteral("id"), documentId)
      .exec();
}

void releaseDocumentIfUnreferenced(const Db& db, int documentId) {
  // Test and update are one statement. A NULL doc column never matches, so a row with only doc1 =
  // 7 filled keeps document 7 marked and no other.
  db.prepare(QStringLiteral(
                 "UPDATE documentos_controle SET vinculo = '' WHERE id = :id"
                 " AND NOT EXISTS (SELECT 1 FROM receber WHERE :id IN (doc1, doc2, doc3, doc4, doc5, doc6, doc7, doc8, doc9))"
                 " AND NOT EXISTS (SELECT 1 FROM pagar WHERE :id IN (doc1, doc2, doc3, doc4, doc5, doc6, doc7, doc8, doc9))"
                 " AND NOT EXISTS (SELECT 1 FROM compras_solicitacao_cabecalho WHERE :id IN (doc1, doc2, doc3))"
                 " AND NOT EXISTS (SELECT 1 FROM cliente WHERE :id IN (doc1, doc2, doc3, doc4, doc5, doc6, doc7, doc8, doc9))"
                 " AND NOT EXISTS (SELECT 1 FROM cliente_precadastro"
                 "                 WHERE :id IN (doc1, doc2, doc3, doc4, doc5, doc6, doc7, doc8, doc9))"
                 " AND NOT EXISTS (SELECT 1 FROM pedido_venda_cabecalho WHERE :id IN (doc1, doc2, doc3, doc4, doc5))"))
      .bind(QStringLiteral("id"), documentId)
      .exec();
}
