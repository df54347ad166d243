#pragma once

#include <QString>

// An authorised NF-e (nfeProc with its protocol) of a feed maker with `items` items, each
// "ITEM-0001", "ITEM-0002", ... described as "PRODUTO DE TESTE 0001 ..."; the totals are
// the items' sums. Written with QXmlStreamWriter for the tests and the benchmark.
QString largeInvoiceXml(int items);

inline const QString kLargeInvoiceKey = QStringLiteral("35240441726893000134550020000053001273648159");

// The totals largeInvoiceXml writes, in cents, for checking the print.
struct LargeInvoiceTotals {
  qint64 products = 0;
  qint64 icms = 0;
};
LargeInvoiceTotals largeInvoiceTotals(int items);
