#pragma once

#include "reports/engine/report.h"

struct NfeEvent;
struct NfeInvoice;

// The print of an NF-e event, a correction letter above all: the emitter, the invoice's
// key with its barcode, the event with its sequence, protocol and dates, the parties, the
// correction (or justification) and the conditions of use.
Report eventReport(const NfeEvent& event, const NfeInvoice& invoice, const QImage& logo);
