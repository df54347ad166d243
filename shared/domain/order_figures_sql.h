#pragma once

#include <QString>

// Joins that give an order, aliased `o`, its authorised invoice and its receivable and item
// figures. `orders`, when not empty, is a list of placeholders the grouped rows are limited to.

// n: nota, serie, dataemissao of each authorised invoice, a repeated invoice row once.
QString authorisedInvoiceJoin();
// The same, a repeated invoice row as often as it is stored, for a reader that drops the
// repeats itself: telling them apart in SQL reads every invoice of the same issue moment,
// when the server picks the issue date's index for it.
QString authorisedInvoiceRowsJoin();
// rv: aberto, baixado and pagamento (the latest payment) of the receivables of the order's
// invoices, each receivable once; binds :account, whose receivables never count.
QString receivableFiguresJoin(const QString& orders = QString());
// it: total (net value) and comissao of the order's items, null values counted as 0.
QString itemFiguresJoin(const QString& orders = QString());

// The grouped rows behind those joins, for a reader that merges them itself: `limit`, when
// not empty, is a condition on the order's key, `rn.pedido` and `i.codigocabecalho`.
// pedido, nota, serie, dataemissao of the authorised invoices, as authorisedInvoiceRowsJoin:
QString authorisedInvoices(const QString& limit);
// pedido, aberto, baixado, pagamento:
QString receivableFigures(const QString& limit = QString());
// codigocabecalho, total, comissao:
QString itemFigures(const QString& limit = QString());
