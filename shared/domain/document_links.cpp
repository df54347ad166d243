#include "shared/domain/document_links.h"

#include "shared/core/db.h"

void markDocumentLinked(const Db& db, int documentId) {
  db.prepare(QStringLiteral("UPDATE documentos_controle SET vinculo = 'X' WHERE id = :id"))
      .bind(QStringLiteral("id"), documentId)
      .exec();
}

void releaseDocumentIfUnreferenced(const Db& db, int documentId) {
  db.prepare(QStringLiteral(
                 "UPDATE documentos_controle SET vinculo = '' WHERE id = :id"
                 " AND NOT EXISTS (SELECT 1 FROM receber WHERE :id IN (doc1, doc2, doc3, doc4, doc5, doc6, doc7, doc8, doc9))"
                 " AND NOT EXISTS (SELECT 1 FROM pagar WHERE :id IN (doc1, doc2, doc3, doc4, doc5, doc6, doc7, doc8, doc9))"
                 " AND NOT EXISTS (SELECT 1 FROM compras_solicitacao_cabecalho WHERE :id IN (doc1, doc2, doc3))"
                 " AND NOT EXISTS (SELECT 1 FROM pedido_venda_cabecalho WHERE :id IN (doc1, doc2, doc3, doc4, doc5))"))
      .bind(QStringLiteral("id"), documentId)
      .exec();
}
