#include "orders/order_form_sql.h"

namespace {

std::optional<QSqlRecord> firstRecord(SqlQuery& q) {
  q.exec();
  return q.next() ? std::optional<QSqlRecord>(q.result().record()) : std::nullopt;
}

}  // namespace

std::optional<QSqlRecord> orderHeader(const Db& db, qint64 orderId) {
  SqlQuery q = db.prepare(QStringLiteral("SELECT * FROM pedido_venda_cabecalho WHERE id = :id"));
  q.bind(QStringLiteral("id"), orderId);
  return firstRecord(q);
}

std::optional<QSqlRecord> clientRecord(const Db& db, const QString& cnpjcpf, const std::optional<QString>& representative) {
  SqlQuery q = representative
                   ? db.prepare(QStringLiteral("SELECT c.* FROM ligafornecedorcli l JOIN cliente c ON l.cli = c.cnpjcpf"
                                               " WHERE c.cnpjcpf = :cnpjcpf AND l.forne = :representative"))
                   : db.prepare(QStringLiteral("SELECT * FROM cliente WHERE cnpjcpf = :cnpjcpf"));
  q.bind(QStringLiteral("cnpjcpf"), cnpjcpf);
  if (representative)
    q.bind(QStringLiteral("representative"), *representative);
  return firstRecord(q);
}

std::optional<QSqlRecord> latestOrderContacts(const Db& db, const QString& client) {
  SqlQuery q = db.prepare(QStringLiteral(
      "SELECT emailboleto, nomecontato, telefonecontato, emailxml FROM pedido_venda_cabecalho"
      " WHERE cliente = :client AND ((emailboleto IS NOT NULL AND emailboleto <> '')"
      " OR (emailxml IS NOT NULL AND emailxml <> '')) ORDER BY id DESC LIMIT 1"));
  q.bind(QStringLiteral("client"), client);
  return firstRecord(q);
}

QString carrierName(const Db& db, const QString& cnpjcpf, const std::optional<QString>& representative) {
  SqlQuery q = representative
                   ? db.prepare(QStringLiteral("SELECT f.rs FROM ligafornecedorfor l JOIN fornecedor f ON l.cli = f.cnpjcpf"
                                               " WHERE f.cnpjcpf = :cnpjcpf AND l.forne = :representative"))
                   : db.prepare(QStringLiteral("SELECT rs FROM fornecedor WHERE cnpjcpf = :cnpjcpf"));
  q.bind(QStringLiteral("cnpjcpf"), cnpjcpf);
  if (representative)
    q.bind(QStringLiteral("representative"), *representative);
  q.exec();
  return q.next() ? q.value(QStringLiteral("rs")).toString() : QString();
}

std::vector<std::pair<int, QString>> stockLocations(const Db& db) {
  SqlQuery q = db.prepare(QStringLiteral(
      "SELECT Id, descricaopedido FROM fabricalocaldeestoque WHERE visualizarpedido = 'X'"));
  q.exec();
  std::vector<std::pair<int, QString>> locations;
  while (q.next())
    locations.emplace_back(q.value(QStringLiteral("Id")).toInt(), q.value(QStringLiteral("descricaopedido")).toString());
  return locations;
}
