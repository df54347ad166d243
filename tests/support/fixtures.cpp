/*
 * Builds table rows for tests and inserts them through one generic INSERT. Each record builder
 * lists its fields as column and value pairs, drops the unset ones, lays the caller's extra
 * columns over the rest and hands the row to insertRow. The database's generated key travels back
 * the same way, which is how an invoice's product lines get the key of their invoice. Column names
 * go into the SQL text, while values are bound.
 */
#include "tests/support/fixtures.h"

#include "shared/core/db.h"

#include <QStringList>
#include <algorithm>
#include <initializer_list>

namespace {

// The fields that are set, then `more` over them.
Row columns(std::initializer_list<std::pair<const char*, QVariant>> fields, const Row& more) {
  // Unset fields are filtered before the merge, so an invalid value in `more` stays in the row and
  // can replace a default such as the order status "D".
  Row row;
  for (const auto& [column, value] : fields)
    if (value.isValid())
      row.emplace_back(QString::fromLatin1(column), value);
  return merged(std::move(row), more);
}

qint64 insert(const Db& db, const char* table, const Row& row) {
  // When no key was generated the invalid QVariant turns into 0.
  return insertRow(db, QString::fromLatin1(table), row).toLongLong();
}

}  // namespace

Row merged(Row base, const Row& overrides) {
  for (const auto& [column, value] : overrides) {
    // Names are compared exactly, including case. A match keeps its place and takes the new value,
    // so no column is listed twice in the INSERT because of an override.
    const auto same = std::find_if(base.begin(), base.end(), [&](const auto& c) { return c.first == column; });
    if (same != base.end())
      same->second = value;
    else
      base.emplace_back(column, value);
  }
  return base;
}

QVariant insertRow(const Db& db, const QString& table, const Row& row) {
  QStringList columns;
  QStringList placeholders;
  for (std::size_t i = 0; i < row.size(); ++i) {
    columns << u'`' + row[i].first + u'`';
    // Placeholders are numbered by position, independent of the column names: columns id and valor
    // give (`id`,`valor`) VALUES (:v0,:v1).
    placeholders << QStringLiteral(":v%1").arg(i);
  }
  SqlQuery q = db.prepare(QStringLiteral("INSERT INTO `%1` (%2) VALUES (%3)")
                              .arg(table, columns.join(u','), placeholders.join(u',')));
  // Must number the values as the loop above did. The name is bound without the colon that it has
  // in the SQL.
  for (std::size_t i = 0; i < row.size(); ++i)
    q.bind(QStringLiteral("v%1").arg(i), row[i].second);
  q.exec();
  return q.lastInsertId();
}

void insertConfig(const Db& db, int code, const QString& value) {
  insertRow(db, QStringLiteral("mconfig"), {{QStringLiteral("codigo"), code}, {QStringLiteral("valor"), value}});
}

qint64 insertOrder(const Db& db, const Order& o) {
  return insert(db, "pedido_venda_cabecalho",
                columns({{"id", o.id}, {"cliente", o.cliente}, {"representacao", o.representacao}, {"status", o.status},
                         {"data", o.data}, {"data_prog_embarque", o.data_prog_embarque}},
                        o.more));
}

qint64 insertOrderItem(const Db& db, const OrderItem& i) {
  // The order key is a plain integer, so this column is written even when it is 0.
  return insert(db, "pedido_venda_itens",
                columns({{"codigocabecalho", i.order}, {"tipocfop", i.tipocfop}, {"qtd", i.qtd},
                         {"qtdautorizada", i.qtdautorizada}, {"valor", i.valor}, {"valorsolicitado", i.valorsolicitado},
                         {"valorautorizado", i.valorautorizado}, {"descontoitemsolicitado", i.descontoitemsolicitado},
                         {"descontoitemautorizado", i.descontoitemautorizado}, {"comissao", i.comissao}},
                        i.more));
}

qint64 insertReceivable(const Db& db, const Receivable& r) {
  return insert(db, "receber",
                columns({{"cliente", r.cliente}, {"status", r.status}, {"valor", r.valor}, {"valorpago", r.valorpago},
                         {"nota", r.nota}, {"serie", r.serie}, {"dataemissao", r.dataemissao},
                         {"datavencimento", r.datavencimento}, {"datapagamento", r.datapagamento},
                         {"planodeconta", r.planodeconta}},
                        r.more));
}

qint64 insertInvoice(const Db& db, const Invoice& n) {
  // The invoice goes in first because each line stores its key in codigonfe.
  const qint64 codigo = insert(db, "nfe",
                               columns({{"codigo", n.codigo}, {"pedido", n.pedido}, {"cliente", n.cliente},
                                        {"nota", n.nota}, {"serie", n.serie}, {"dataemissao", n.dataemissao},
                                        {"nprot", n.nprot}, {"protcanc", n.protcanc}},
                                       n.more));
  for (const InvoiceLine& line : n.lines)
    insert(db, "nfeproduto", columns({{"codigonfe", codigo}, {"coditem", line.coditem}, {"qtd", line.qtd}}, {}));
  return codigo;
}

qint64 insertPayable(const Db& db, const Payable& p) {
  // With no field set the row is empty and the statement becomes INSERT INTO `pagar` () VALUES (),
  // which MariaDB accepts.
  return insert(db, "pagar",
                columns({{"numerodocumento", p.numerodocumento}, {"fornecedor", p.fornecedor}, {"status", p.status},
                         {"valor", p.valor}},
                        p.more));
}
