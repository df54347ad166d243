/*
 * Stores an order's freight programming and looks up the description of a freight type.
 */
#include "orders/freight_sql.h"

#include "shared/core/db.h"

void saveFreightProgramming(const Db& db, qint64 orderId, const FreightProgramming& freight) {
  const QString loadType = freight.loadType.trimmed();
  // All four columns are overwritten: an invalid shipment date or a blank load type is stored as
  // null and clears the earlier value.
  db.prepare(QStringLiteral("UPDATE pedido_venda_cabecalho SET data_prog_embarque = :embarque,"
                            " fornecedor_frete = :transportadora, tipotransporte = :frete, valorfrete = :valor"
                            " WHERE id = :id"))
      .bind(QStringLiteral("embarque"), freight.shipment.isValid() ? QVariant(freight.shipment) : QVariant())
      .bind(QStringLiteral("transportadora"), freight.carrier)
      .bind(QStringLiteral("frete"), loadType.isEmpty() ? QVariant() : QVariant(loadType))
      .bind(QStringLiteral("valor"), freight.price)
      .bind(QStringLiteral("id"), orderId)
      .exec();
}

QString freightTypeDescription(const Db& db, const QString& id) {
  bool isNumber = false;
  // The whole trimmed text must be a number: " 3 " looks up 3, while "3a" or empty text returns
  // without a query.
  const int key = id.trimmed().toInt(&isNumber);
  if (!isNumber)
    return QString();
  SqlQuery q = db.prepare(QStringLiteral("SELECT descricao FROM tipodefrete WHERE id = :id"));
  q.bind(QStringLiteral("id"), key).exec();
  return q.next() ? q.value(QStringLiteral("descricao")).toString() : QString();
}
