/*
 * Holds the rules for an order's items apart from windows and database: which item types may share
 * an order, which commission is accepted, how rows add up, how cells read and which CFOP is
 * offered. The refusal functions return the message to show, or nullopt when the item may go in,
 * so the caller decides when to ask and what to stop.
 */
#include "orders/item_rules.h"

#include "shared/core/errors.h"
#include "shared/core/field_text.h"
#include "shared/core/numbers.h"
#include "shared/core/text.h"


namespace {

const QString kTransfer = QStringLiteral("Transferencia");
const QString kShipment = QStringLiteral("Remessa");
const QString kSale = QStringLiteral("Venda");

const QString kRefusedAfter = QStringLiteral(" onde ja foram incluidos tipos:");

bool isMoneyColumn(const QString& column) {
  static const QStringList money = {QStringLiteral("valorautorizado"),        QStringLiteral("descontoitemautorizado"),
                                    QStringLiteral("total"),                  QStringLiteral("valorsolicitado"),
                                    QStringLiteral("descontoitemsolicitado"), QStringLiteral("totalsolicitado")};
  return money.contains(column);
}

}  // namespace

std::optional<QString> transferRefusal(const QString& type, const QStringList& existingTypes) {
  if (type != kTransfer)
    return std::nullopt;
  // An empty order has nothing to clash with, so its first transfer passes.
  for (const QString& existing : existingTypes)
    if (existing != kTransfer)
      return QStringLiteral("Não permitido inclusão do tipo Transferencia") + kRefusedAfter + existing;
  return std::nullopt;
}

std::optional<QString> shipmentRefusal(const QString& type, const QStringList& existingTypes) {
  if (type == kShipment) {
    for (const QString& existing : existingTypes)
      if (existing != kShipment)
        return QStringLiteral("Não permitido inclusão do tipo Remessa") + kRefusedAfter + existing;
    return std::nullopt;
  }
  // The other direction: once a shipment is in the order, a different type is refused.
  if (existingTypes.contains(kShipment))
    return QStringLiteral("Não permitido inclusão do tipo ") + type + kRefusedAfter + kShipment;
  return std::nullopt;
}

std::optional<QString> commissionAnswerRefusal(const std::optional<QString>& answer) {
  const QString unreadable = QStringLiteral("erro ao informar Comissão !!");
  // No value at all means the prompt was cancelled.
  if (!answer)
    return unreadable;
  double value = 0;
  try {
    // parseNumber throws on text that is no number; catching it here turns the error into a
    // refusal.
    value = parseNumber(*answer);
  } catch (const AppError&) {
    return unreadable;
  }
  if (value <= 0)
    return QStringLiteral("Comissão obrigatoria !!");
  return std::nullopt;
}

ItemTotals itemTotals(const std::vector<ItemFigures>& items) {
  ItemTotals totals;
  for (const ItemFigures& item : items) {
    totals.authorised += item.total;
    // Items with total and requested total 100/0 and 50/40 give 150 authorised and 100 + 40 = 140
    // requested. If both are sales, the sales sum is 40, as it has no such fallback.
    totals.requested += item.requestedTotal != 0 ? item.requestedTotal : item.total;
    if (item.type == kSale)
      totals.sales += item.requestedTotal;
  }
  return totals;
}

QString itemCellText(const QString& column, const QVariant& value) {
  if (value.isNull())
    return {};
  if (isMoneyColumn(column))
    return formatNumber(value.toDouble(), 4, true, QStringLiteral("R$ "));
  if (column == QStringLiteral("comissao"))
    return formatNumber(value.toDouble(), 3, true, QStringLiteral("% "));
  if (column == QStringLiteral("qtd"))
    return formatNumber(value.toDouble(), 5, false);
  return fieldText(value);
}

QStringList cfopEntries(const QStringList& fileLines, const QString& relatedCfops) {
  QStringList entries;
  for (const QString& line : fileLines) {
    const QString code = line.left(4);
    // An empty code would be found in any text, so blank lines are dropped before the search.
    if (!code.isEmpty() && containsIgnoringCase(code, relatedCfops))
      entries << line;
  }
  return entries;
}

QString cfopToPreselect(const QString& itemCfop, const QString& inState, const QString& outOfState, bool sameState) {
  const QString own = trimBlanks(itemCfop);
  if (!own.isEmpty() && own != QStringLiteral("0"))
    return own;
  return trimBlanks(sameState ? inState : outOfState);
}

int entryBeginningWith(const QStringList& entries, const QString& code) {
  // Every text starts with an empty one, so without this test entry 0 would be answered.
  if (code.isEmpty())
    return -1;
  for (qsizetype i = 0; i < entries.size(); ++i)
    if (entries.at(i).startsWith(code))
      return int(i);
  return -1;
}
