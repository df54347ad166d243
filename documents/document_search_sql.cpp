/*
 * Builds the prepared SELECT for the document search but does not execute it, so running it and
 * handling its errors fall to the caller. Optional criteria are tested twice, once to append their
 * condition and once to bind its placeholder, and the two passes must stay in step.
 */
#include "documents/document_search_sql.h"

#include "shared/core/dates.h"
#include "shared/core/like_pattern.h"
#include "shared/core/text.h"

namespace {

// NULL compares unequal to every identifier, so a text that is no identifier finds nothing.
QVariant identifierValue(const QString& typed) {
  // " 12 " gives 12, while "12a" gives a null QVariant.
  bool whole = false;
  const qlonglong id = trimBlanks(typed).toLongLong(&whole);
  return whole ? QVariant(id) : QVariant();
}

}  // namespace

SqlQuery documentSearchQuery(const Db& db, const DocumentSearch& search) {
  // Whole days at both ends, and nothing of the day before.
  QString sql = QStringLiteral(
      "SELECT a.* FROM documentos_controle a"
      " WHERE a.descricao LIKE :descricao AND a.datadoc >= :desde AND a.datadoc <= :ate");
  if (search.client)
    sql += QStringLiteral(" AND a.cliente = :cliente");
  if (search.supplier)
    sql += QStringLiteral(" AND a.fornecedor = :fornecedor");
  // A NULL marker counts as unlinked; `<> 'X'` alone would drop those rows, because a comparison
  // with NULL is never true. Any adds no condition.
  if (search.link == DocumentLink::Linked)
    sql += QStringLiteral(" AND a.vinculo = 'X'");
  else if (search.link == DocumentLink::Unlinked)
    sql += QStringLiteral(" AND (a.vinculo <> 'X' OR a.vinculo IS NULL)");
  if (search.id)
    sql += QStringLiteral(" AND a.id = :id");
  sql += QStringLiteral(" ORDER BY a.descricao");

  SqlQuery query = db.prepare(sql);
  query.bind(QStringLiteral("descricao"), likeContaining(search.description))
      .bind(QStringLiteral("desde"), rangeStart(search.from))
      .bind(QStringLiteral("ate"), rangeEnd(search.to));
  if (search.client)
    query.bind(QStringLiteral("cliente"), *search.client);
  if (search.supplier)
    query.bind(QStringLiteral("fornecedor"), *search.supplier);
  if (search.id)
    query.bind(QStringLiteral("id"), identifierValue(*search.id));
  return query;
}
