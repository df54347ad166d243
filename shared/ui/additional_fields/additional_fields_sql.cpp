/*
 * Reads and writes user-defined fields with the same statements for both owners, the owner
 * selecting the definitions key and the table of values. A value points to its definition through
 * `codigoatributo` and to its record through `codigoobjeto`. Only the order table is addressed
 * with `obsnfe`, so the statements add that column for orders alone.
 */
#include "shared/ui/additional_fields/additional_fields_sql.h"

#include "shared/core/db.h"

namespace {

QString definitionsKey(FieldOwner owner) {
  // Definitions are found by equality with this text, so it has to match the stored `tabela`. An
  // owner added to the enum would fall into the order branch here and in `valuesTable`.
  return owner == FieldOwner::Document ? QStringLiteral("DOCUMENTOS") : QStringLiteral("PEDIDO DE VENDA");
}

QString valuesTable(FieldOwner owner) {
  return owner == FieldOwner::Document ? QStringLiteral("camposadcionais_documentos")
                                       : QStringLiteral("camposadcionais_pedido_rep");
}

}  // namespace

std::vector<FieldDefinition> fieldDefinitions(const Db& db, FieldOwner owner) {
  SqlQuery q = db.prepare(QStringLiteral(
      "SELECT codigo, atributo, tipodados FROM camposadcionais WHERE tabela = :tabela ORDER BY atributo"));
  q.bind(QStringLiteral("tabela"), definitionsKey(owner)).exec();
  std::vector<FieldDefinition> fields;
  while (q.next())
    fields.push_back({q.value(QStringLiteral("codigo")).toInt(), q.value(QStringLiteral("atributo")).toString(),
                      q.value(QStringLiteral("tipodados")).toString()});
  return fields;
}

QStringList fieldChoices(const Db& db, int field) {
  // `ligacampoad` holds the `codigo` of the field definition that a choice belongs to.
  SqlQuery q = db.prepare(QStringLiteral("SELECT valor FROM campo_adicional_complemento WHERE ligacampoad = :codigo"));
  q.bind(QStringLiteral("codigo"), field).exec();
  QStringList choices;
  while (q.next())
    choices << q.value(QStringLiteral("valor")).toString();
  return choices;
}

SqlQuery fieldValues(const Db& db, FieldOwner owner, int record) {
  // The inner join leaves out values whose definition no longer exists, although
  // `fieldValueExists` still finds them.
  SqlQuery q = db.prepare(
      QStringLiteral("SELECT v.codigo, c.atributo, v.valor%1 FROM %2 v JOIN camposadcionais c"
                     " ON v.codigoatributo = c.codigo WHERE v.codigoobjeto = :registro ORDER BY v.codigo")
          .arg(owner == FieldOwner::SalesOrder ? QStringLiteral(", v.obsnfe") : QString(), valuesTable(owner)));
  q.bind(QStringLiteral("registro"), record).exec();
  // Returned executed but with no row read yet, so the caller can pass the whole result to a
  // model.
  return q;
}

bool fieldValueExists(const Db& db, FieldOwner owner, int record, int field) {
  SqlQuery q = db.prepare(QStringLiteral("SELECT 1 AS found FROM %1 WHERE codigoobjeto = :registro"
                                         " AND codigoatributo = :campo")
                              .arg(valuesTable(owner)));
  q.bind(QStringLiteral("registro"), record).bind(QStringLiteral("campo"), field).exec();
  return q.next();
}

void insertFieldValue(const Db& db, FieldOwner owner, int record, int field, const QString& value, bool inInvoice) {
  const bool order = owner == FieldOwner::SalesOrder;
  // The column and its placeholder must be added together: an order gets "valor, obsnfe" with
  // ":valor, :obsnfe", a document only "valor" with ":valor".
  SqlQuery q = db.prepare(QStringLiteral("INSERT INTO %1 (codigoatributo, codigoobjeto, valor%2)"
                                         " VALUES (:campo, :registro, :valor%3)")
                              .arg(valuesTable(owner), order ? QStringLiteral(", obsnfe") : QString(),
                                   order ? QStringLiteral(", :obsnfe") : QString()));
  q.bind(QStringLiteral("campo"), field).bind(QStringLiteral("registro"), record).bind(QStringLiteral("valor"), value);
  // The placeholder exists only in the order's statement; for a document `inInvoice` has no
  // effect.
  if (order)
    q.bind(QStringLiteral("obsnfe"), inInvoice ? QStringLiteral("X") : QString());
  q.exec();
}

void deleteFieldValue(const Db& db, FieldOwner owner, int codigo) {
  // `codigo` identifies a row only within its own table, so `owner` must be the one the value was
  // read with; otherwise a row of the other table with the same number would go.
  db.prepare(QStringLiteral("DELETE FROM %1 WHERE codigo = :codigo").arg(valuesTable(owner)))
      .bind(QStringLiteral("codigo"), codigo)
      .exec();
}
