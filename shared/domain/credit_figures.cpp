/*
 * Gathers a client's credit limit and commitments into one CreditFigures, each database figure
 * from its own query. Its available() and balance() then calculate from the stored numbers without
 * going back to the database.
 */
#include "shared/domain/credit_figures.h"

#include "shared/core/field_text.h"
#include "shared/domain/credit_sql.h"

CreditFigures creditFigures(const Db& db, const QString& client, double currentOrderValue) {
  // MIN over no receivables is NULL, so a null value here means the group has none with an issue
  // date.
  const QVariant firstIssue = groupFirstIssue(db, client);
  return {.limit = groupLimit(db, client),
          .openInstalments = groupOpenInstalments(db, client),
          .authorisedOrders = authorisedOrdersValue(db, client),
          .invoicedOrders = invoicedOrdersValue(db, client),
          .currentOrder = currentOrderValue,
          .clientSince = firstIssue.isNull() ? QStringLiteral("Cliente sem regsitro a Receber")
                                             : QStringLiteral("Cliente Desde: ") + fieldText(firstIssue)};
}

double orderValue(const Db& db, qint64 orderId) { return saleItemsValue(db, orderId); }
