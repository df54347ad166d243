#include "shared/domain/client_group_sql.h"

namespace {

// The aliases are the group's own, so the sub-queries never hide a table of the query
// they are put into.
QString side(const char* associate, const char* partner, const QString& client, Associates which) {
  const QString registered = which == Associates::Registered
                                 ? QStringLiteral(" JOIN cliente gc ON gc.cnpjcpf = ga.%1").arg(QLatin1String(associate))
                                 : QString();
  return QStringLiteral("SELECT ga.%1 AS associado FROM cliente_associacao ga%2 WHERE ga.%3 = %4")
      .arg(QLatin1String(associate), registered, QLatin1String(partner), client);
}

}  // namespace

std::array<QString, 2> associateSides(const QString& client, Associates which) {
  return {side("associado2", "associado1", client, which), side("associado1", "associado2", client, which)};
}

QString inClientGroup(const QString& column, const QString& client, Associates which) {
  const auto [first, second] = associateSides(client, which);
  return QStringLiteral("(%1 = %2 OR %1 IN (%3) OR %1 IN (%4))").arg(column, client, first, second);
}
