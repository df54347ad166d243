#pragma once

#include "shared/core/db.h"

#include <QSqlRecord>
#include <QStringList>
#include <optional>

// An active product by the text of its id; a text that is not a whole number finds none.
// Columns: descricao, pvenda, comissaovendedor.
std::optional<QSqlRecord> orderableProduct(const Db& db, const QString& productText);

// The representative's own commission for the product (an active row only); it may be null.
std::optional<QVariant> representativeCommission(const Db& db, qint64 productId, const QString& representative);

// An item as "&Incluir" writes it: authorised values start as the list ones.
struct NewItem {
  qint64 order = 0;
  qint64 product = 0;
  QString description;
  QString type;
  double quantity = 0;
  double listPrice = 0;
  double requestedPrice = 0;
  double requestedDiscount = 0;
  double commission = 0;
};
void insertItem(const Db& db, const NewItem& item);

void setAuthorisedDiscount(const Db& db, qint64 itemId, double value);
void setAuthorisedPrice(const Db& db, qint64 itemId, double value);
void setItemCommission(const Db& db, qint64 itemId, double value);
void setItemCfop(const Db& db, qint64 itemId, const QString& cfop);
void deleteItem(const Db& db, qint64 itemId);

// The order's items for the grid, executed: id, tipocfop, descricao, qtd, valorautorizado,
// descontoitemautorizado, total, valorsolicitado, descontoitemsolicitado, totalsolicitado,
// comissao, cfop.
SqlQuery itemRows(const Db& db, qint64 orderId);

// Descriptions of the movement types offered in orders, in the table's order.
QStringList orderMovementTypes(const Db& db);

// The first movement type with this description: entsai, cfoprelacionado, cfop_estado,
// cfop_fora_estado.
std::optional<QSqlRecord> movementType(const Db& db, const QString& description);

// The state of the company (its first row); empty when there is none.
QString companyState(const Db& db);
