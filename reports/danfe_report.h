#pragma once

#include "reports/engine/report.h"

struct NfeInvoice;

struct DanfeOptions {
  QImage logo;  // none when null
  bool cancelled = false;
  QString cancellationProtocol;  // shown when the document does not carry the cancellation's answer
};

// The DANFE of a portrait NF-e: the receipt strip and the emitter, DANFE and key blocks,
// the recipient, instalments, tax totals, carrier and volumes, the items continued under
// their repeated header, the additional data on the first page; a cancelled invoice is
// marked on every page.
Report danfeReport(const NfeInvoice& invoice, const DanfeOptions& options);
