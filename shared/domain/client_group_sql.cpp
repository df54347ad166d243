/*
 * Builds SQL text for a client's group without running it. The client may stand in either column
 * of cliente_associacao, so each direction gets its own AssociateSide, and inClientGroup joins
 * both with the client itself.
 */
#include "shared/domain/client_group_sql.h"

namespace {

// The aliases are the group's own, so a side never hides a table of the query it is put
// into.
AssociateSide side(const char* associateColumn, const char* clientColumn, const QString& client, Associates which) {
  const QString associate = QStringLiteral("ga.") + QLatin1String(associateColumn);
  QString tables = QStringLiteral("cliente_associacao ga");
  if (which == Associates::Registered)
    tables += QStringLiteral(" JOIN cliente gc ON gc.cnpjcpf = ") + associate;
  return {tables, associate, QStringLiteral("ga.%1 = %2").arg(QLatin1String(clientColumn), client)};
}

}  // namespace

// For ":client" the first side gives SELECT ga.associado2 AS associado FROM cliente_associacao ga
// WHERE ga.associado1 = :client.
QString AssociateSide::keys() const {
  return QStringLiteral("SELECT %1 AS associado FROM %2 WHERE %3").arg(associate, tables, condition);
}

std::array<AssociateSide, 2> associateSides(const QString& client, Associates which) {
  return {side("associado2", "associado1", client, which), side("associado1", "associado2", client, which)};
}

QString inClientGroup(const QString& column, const QString& client, Associates which) {
  const auto [first, second] = associateSides(client, which);
  // `client` ends up in the text three times, so a placeholder passed here has to be a named one.
  return QStringLiteral("(%1 = %2 OR %1 IN (%3) OR %1 IN (%4))").arg(column, client, first.keys(), second.keys());
}
