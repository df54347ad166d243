#include "tests/support/fixtures.h"

#include "shared/core/db.h"

#include <QStringList>
#include <algorithm>

Row merged(Row base, const Row& overrides) {
  for (const auto& [column, value] : overrides) {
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
    placeholders << QStringLiteral(":v%1").arg(i);
  }
  SqlQuery q = db.prepare(QStringLiteral("INSERT INTO `%1` (%2) VALUES (%3)")
                              .arg(table, columns.join(u','), placeholders.join(u',')));
  for (std::size_t i = 0; i < row.size(); ++i)
    q.bind(QStringLiteral("v%1").arg(i), row[i].second);
  q.exec();
  return q.lastInsertId();
}

void insertConfig(const Db& db, int code, const QString& value) {
  insertRow(db, QStringLiteral("mconfig"), {{QStringLiteral("codigo"), code}, {QStringLiteral("valor"), value}});
}

void insertOrderItem(const Db& db, const OrderItem& item) {
  insertRow(db, QStringLiteral("pedido_venda_itens"),
            {{QStringLiteral("codigocabecalho"), item.order},
             {QStringLiteral("tipocfop"), item.tipocfop},
             {QStringLiteral("qtdautorizada"), item.qtdautorizada},
             {QStringLiteral("valorautorizado"), item.valorautorizado},
             {QStringLiteral("descontoitemautorizado"), item.descontoitemautorizado},
             {QStringLiteral("comissao"), item.comissao}});
}
