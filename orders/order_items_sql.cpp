/*
 * Runs the SQL behind an order's item rows, plus the product, commission, movement type and
 * company lookups. Values given by the caller reach the statements as named bindings, so their
 * text is not spliced into the SQL. Lookups that may find nothing return an empty optional, or an
 * empty string for the company's state, while the writes return nothing. No function here begins a
 * transaction itself, so a caller whose writes must land together has to provide one.
 */
#include "orders/order_items_sql.h"

#include "shared/core/numbers.h"

namespace {

// Executes the query itself, so callers hand it over bound but not yet run. The record is taken
// only after next() has stood on a row, because that is when it carries values.
std::optional<QSqlRecord> firstRecord(SqlQuery& q) {
  q.exec();
  return q.next() ? std::optional<QSqlRecord>(q.result().record()) : std::nullopt;
}

// The statement must contain both :value and :id. An id that matches no row changes nothing, and
// the caller is not told.
void updateItem(const Db& db, const QString& sql, qint64 itemId, const QVariant& value) {
  db.prepare(sql).bind(QStringLiteral("value"), value).bind(QStringLiteral("id"), itemId).exec();
}

}  // namespace

std::optional<QSqlRecord> orderableProduct(const Db& db, const QString& productText) {
  const std::optional<qint64> id = wholeNumber(productText);
  if (!id)
    return std::nullopt;
  // The IS NULL test is needed because NULL <> 'X' is not true in SQL; without it, products whose
  // desativado was never filled would not be found.
  SqlQuery q = db.prepare(QStringLiteral(
      "SELECT descricao, pvenda, comissaovendedor FROM fabricamanutprodutoproduzidoeinsumos"
      " WHERE id = :id AND (desativado IS NULL OR desativado <> 'X')"));
  q.bind(QStringLiteral("id"), *id);
  return firstRecord(q);
}

// There are two kinds of absence: an empty optional means no active row, while an optional holding
// a null value means the row exists without a commission. With several active rows the lowest id
// wins.
std::optional<QVariant> representativeCommission(const Db& db, qint64 productId, const QString& representative) {
  SqlQuery q = db.prepare(QStringLiteral(
      "SELECT comissao FROM fabricaprodutocomissao"
      " WHERE produto = :product AND status = 'A' AND fornecedor = :representative ORDER BY id LIMIT 1"));
  q.bind(QStringLiteral("product"), productId).bind(QStringLiteral("representative"), representative).exec();
  return q.next() ? std::optional<QVariant>(q.value(QStringLiteral("comissao"))) : std::nullopt;
}

// Quantity and list price each fill two columns, the plain one and the authorised one, and the
// authorised discount starts at 0. An item of 3 at a list price of 10 therefore has an authorised
// total of 30 in itemRows, whatever price was requested.
void insertItem(const Db& db, const NewItem& item) {
  db.prepare(QStringLiteral(
                 "INSERT INTO pedido_venda_itens (codigocabecalho, codigoitem, descricao, qtd, valor, qtdautorizada,"
                 " valorautorizado, valorsolicitado, descontoitemautorizado, descontoitemsolicitado, obsitem, comissao,"
                 " tipocfop) VALUES (:order, :product, :description, :quantity, :price, :quantity, :price,"
                 " :requestedPrice, 0, :requestedDiscount, '', :commission, :type)"))
      .bind(QStringLiteral("order"), item.order)
      .bind(QStringLiteral("product"), item.product)
      .bind(QStringLiteral("description"), item.description)
      .bind(QStringLiteral("quantity"), item.quantity)
      .bind(QStringLiteral("price"), item.listPrice)
      .bind(QStringLiteral("requestedPrice"), item.requestedPrice)
      .bind(QStringLiteral("requestedDiscount"), item.requestedDiscount)
      .bind(QStringLiteral("commission"), item.commission)
      .bind(QStringLiteral("type"), item.type)
      .exec();
}

// The value is an amount off the whole line, neither a percentage nor a per-unit figure: itemRows
// subtracts it once, after multiplying.
void setAuthorisedDiscount(const Db& db, qint64 itemId, double value) {
  updateItem(db, QStringLiteral("UPDATE pedido_venda_itens SET descontoitemautorizado = :value WHERE id = :id"), itemId, value);
}

void setAuthorisedPrice(const Db& db, qint64 itemId, double value) {
  updateItem(db, QStringLiteral("UPDATE pedido_venda_itens SET valorautorizado = :value WHERE id = :id"), itemId, value);
}

void setItemCommission(const Db& db, qint64 itemId, double value) {
  updateItem(db, QStringLiteral("UPDATE pedido_venda_itens SET comissao = :value WHERE id = :id"), itemId, value);
}

void setItemCfop(const Db& db, qint64 itemId, const QString& cfop) {
  updateItem(db, QStringLiteral("UPDATE pedido_venda_itens SET cfop = :value WHERE id = :id"), itemId, cfop);
}

void deleteItem(const Db& db, qint64 itemId) {
  db.prepare(QStringLiteral("DELETE FROM pedido_venda_itens WHERE id = :id")).bind(QStringLiteral("id"), itemId).exec();
}

// Both totals are computed by the database on each read, so they follow any update of price or
// discount. With qtd 3, valorautorizado 10 and descontoitemautorizado 5, total is 25. A null
// operand makes that total null.
SqlQuery itemRows(const Db& db, qint64 orderId) {
  SqlQuery q = db.prepare(QStringLiteral(
      "SELECT id, tipocfop, descricao, qtd, valorautorizado, descontoitemautorizado,"
      " (qtd * valorautorizado) - descontoitemautorizado AS total,"
      " valorsolicitado, descontoitemsolicitado,"
      " (qtd * valorsolicitado) - descontoitemsolicitado AS totalsolicitado,"
      " comissao, cfop"
      " FROM pedido_venda_itens WHERE codigocabecalho = :order ORDER BY id"));
  q.bind(QStringLiteral("order"), orderId).exec();
  return q;
}

QStringList orderMovementTypes(const Db& db) {
  SqlQuery q = db.prepare(QStringLiteral("SELECT descricao FROM movestoque_conf WHERE pedido = 'S'"));
  q.exec();
  QStringList types;
  while (q.next())
    types << q.value(QStringLiteral("descricao")).toString();
  return types;
}

std::optional<QSqlRecord> movementType(const Db& db, const QString& description) {
  SqlQuery q = db.prepare(QStringLiteral(
      "SELECT entsai, cfoprelacionado, cfop_estado, cfop_fora_estado FROM movestoque_conf"
      " WHERE descricao = :description ORDER BY id LIMIT 1"));
  q.bind(QStringLiteral("description"), description);
  return firstRecord(q);
}

// A first row whose estado is null also gives an empty string, so callers cannot tell it from a
// missing row.
QString companyState(const Db& db) {
  SqlQuery q = db.prepare(QStringLiteral("SELECT estado FROM empresa ORDER BY id LIMIT 1"));
  q.exec();
  return q.next() ? q.value(QStringLiteral("estado")).toString() : QString();
}
