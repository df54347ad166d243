#pragma once

#include "orders/order_list_filter.h"
#include "shared/core/dates.h"

#include <QDate>
#include <QString>

class QVariant;

// Said by every action of the list that acts on one order when none is selected.
inline const QString kSelectOrder = QStringLiteral("Selecione um pedido");

// Orders planned to ship before this date are cancelled at start. `days` is the configured
// text: empty counts as 0, a text that is not a whole number as a year.
QDate staleOrderLimit(const QDate& today, const QString& days);

// The filter choices of the list, by the texts of their drop-down lists.
ListDate listDateFromText(const QString& text);
ReceivableFilter receivableFilterFromText(const QString& text);
// "0 - Todos" lists every status; the others list the status of their first letter.
QString statusFromText(const QString& text);

// A money cell of the list: thousands separators, two decimals, padded to 12; null is 0.
QString moneyCellText(const QVariant& value);
