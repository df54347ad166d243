#include "shared/ui/log/log_sql.h"

namespace {

QString documentPlaceholder(qsizetype index) { return QStringLiteral("documento%1").arg(index); }

// One placeholder per id, so that nothing of the typed text reaches the SQL; no ids
// matches no row.
QString documentCondition(const QList<qint64>& orders) {
  if (orders.isEmpty())
    return QStringLiteral("FALSE");
  QStringList placeholders;
  for (qsizetype i = 0; i < orders.size(); ++i)
    placeholders << u':' + documentPlaceholder(i);
  return QStringLiteral("documento IN (%1)").arg(placeholders.join(QStringLiteral(", ")));
}

// `documento` is text: the ids are compared as their canonical text.
void bindDocuments(SqlQuery& q, const QList<qint64>& orders) {
  for (qsizetype i = 0; i < orders.size(); ++i)
    q.bind(documentPlaceholder(i), QString::number(orders.at(i)));
}

}  // namespace

QList<qint64> logDocumentIds(const QString& doc) {
  QList<qint64> ids;
  for (const QString& part : doc.split(u',')) {
    bool isNumber = false;
    const qint64 id = part.trimmed().toLongLong(&isNumber);
    if (isNumber)
      ids << id;
  }
  return ids;
}

QStringList orderLogKinds(const Db& db, const QList<qint64>& orders) {
  SqlQuery q = db.prepare(QStringLiteral("SELECT DISTINCT tipo FROM log_pedido_venda WHERE %1")
                              .arg(documentCondition(orders)));
  bindDocuments(q, orders);
  q.exec();
  QStringList kinds;
  while (q.next())
    kinds << q.value(QStringLiteral("tipo")).toString();
  return kinds;
}

SqlQuery orderLogRows(const Db& db, const QList<qint64>& orders, const std::optional<QString>& tipo) {
  QString sql = QStringLiteral("SELECT documento, data, tipo, usuario, descricao FROM log_pedido_venda WHERE %1")
                    .arg(documentCondition(orders));
  if (tipo)
    sql += QStringLiteral(" AND tipo = :tipo");
  sql += QStringLiteral(" ORDER BY data, id");  // as written, also within one second
  SqlQuery q = db.prepare(sql);
  bindDocuments(q, orders);
  if (tipo)
    q.bind(QStringLiteral("tipo"), *tipo);
  q.exec();
  return q;
}
