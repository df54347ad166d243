/*
 * Reads what the order form needs: the order header, client and carrier, earlier contacts and
 * stock locations. The single-row queries end in firstRecord, which answers nullopt when no row
 * fits. Clients and carriers share linkedParty, so the restriction to a representative is written
 * once.
 */
#include "orders/order_form_sql.h"

namespace {

// Executes the query as well, so the callers only prepare and bind. Further rows are ignored.
std::optional<QSqlRecord> firstRecord(SqlQuery& q) {
  q.exec();
  return q.next() ? std::optional<QSqlRecord>(q.result().record()) : std::nullopt;
}

// A party row; with a representative, only when the link table links it to him. The two
// table names come from this file, never from input.
std::optional<QSqlRecord> linkedParty(const Db& db, const QString& table, const QString& links, const QString& cnpjcpf,
                                      const std::optional<QString>& representative) {
  // The join starts from the link table, where cli is the party and forne the representative.
  // Selecting p.* keeps the link columns out of the record, so both forms return the same fields.
  SqlQuery q = representative
                   ? db.prepare(QStringLiteral("SELECT p.* FROM %2 l JOIN %1 p ON l.cli = p.cnpjcpf"
                                               " WHERE p.cnpjcpf = :cnpjcpf AND l.forne = :representative")
                                    .arg(table, links))
                   : db.prepare(QStringLiteral("SELECT * FROM %1 WHERE cnpjcpf = :cnpjcpf").arg(table));
  q.bind(QStringLiteral("cnpjcpf"), cnpjcpf);
  // The placeholder exists only in the joined form of the statement, so it is bound only there.
  if (representative)
    q.bind(QStringLiteral("representative"), *representative);
  return firstRecord(q);
}

}  // namespace

std::optional<QSqlRecord> orderHeader(const Db& db, qint64 orderId) {
  SqlQuery q = db.prepare(QStringLiteral("SELECT * FROM pedido_venda_cabecalho WHERE id = :id"));
  q.bind(QStringLiteral("id"), orderId);
  return firstRecord(q);
}

std::optional<QSqlRecord> clientRecord(const Db& db, const QString& cnpjcpf, const std::optional<QString>& representative) {
  return linkedParty(db, QStringLiteral("cliente"), QStringLiteral("ligafornecedorcli"), cnpjcpf, representative);
}

std::optional<QSqlRecord> latestOrderContacts(const Db& db, const QString& client) {
  // Either e-mail is enough, so the other may be null or empty in the row. The highest id counts
  // as the most recent order.
  SqlQuery q = db.prepare(QStringLiteral(
      "SELECT emailboleto, nomecontato, telefonecontato, emailxml FROM pedido_venda_cabecalho"
      " WHERE cliente = :client AND ((emailboleto IS NOT NULL AND emailboleto <> '')"
      " OR (emailxml IS NOT NULL AND emailxml <> '')) ORDER BY id DESC LIMIT 1"));
  q.bind(QStringLiteral("client"), client);
  return firstRecord(q);
}

QString carrierName(const Db& db, const QString& cnpjcpf, const std::optional<QString>& representative) {
  const auto carrier = linkedParty(db, QStringLiteral("fornecedor"), QStringLiteral("ligafornecedorfor"), cnpjcpf, representative);
  // Empty both when the carrier does not exist and when it is not linked to the representative;
  // the caller cannot tell the two apart.
  return carrier ? carrier->value(QStringLiteral("rs")).toString() : QString();
}

std::vector<std::pair<int, QString>> stockLocations(const Db& db) {
  // Only locations marked 'X' are offered.
  SqlQuery q = db.prepare(QStringLiteral(
      "SELECT Id, descricaopedido FROM fabricalocaldeestoque WHERE visualizarpedido = 'X'"));
  q.exec();
  std::vector<std::pair<int, QString>> locations;
  while (q.next())
    locations.emplace_back(q.value(QStringLiteral("Id")).toInt(), q.value(QStringLiteral("descricaopedido")).toString());
  return locations;
}
