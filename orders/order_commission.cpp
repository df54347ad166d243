#include "orders/order_commission.h"

#include "shared/core/db.h"

void recalculateOrderCommission(const Db& db, qint64 orderId) {
  // Null item values count as 0; SUM over no rows leaves the null the order must get.
  db.prepare(QStringLiteral(
                 "UPDATE pedido_venda_cabecalho SET valorcomissao = ("
                 " SELECT SUM((COALESCE(i.qtdautorizada, 0) * COALESCE(i.valorautorizado, 0)"
                 " - COALESCE(i.descontoitemautorizado, 0)) * COALESCE(i.comissao, 0) / 100)"
                 " FROM pedido_venda_itens i"
                 " WHERE i.codigocabecalho = :order AND i.tipocfop = 'Venda')"
                 " WHERE id = :order"))
      .bind(QStringLiteral("order"), orderId)
      .exec();
}
