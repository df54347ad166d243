#pragma once

#include <QStringList>

struct NfeInvoice;

// What the DANFE of an invoice issued in contingency (tpEmis other than 1) adds.
namespace danfe {

// The sentence the DANFE of that form of emission carries; empty for the forms printed as
// a normal DANFE (the contingency systems that authorise online).
QString contingencyWording(const QString& emission);

// The lines the additional data open with on the DANFE of any contingency form: the form,
// and when and why the contingency began as far as the document says; none for form 1.
QStringList contingencyNotes(const NfeInvoice& invoice);

// The security forms (2 and 5) carry a second barcode with the invoice's data.
bool hasContingencyData(const QString& emission);

// That barcode's 36 digits: the recipient's state code (99 abroad), the form of emission,
// the recipient's CNPJ or CPF in 14 digits, the total in cents in 14, whether there is
// ICMS and substitute ICMS (1 yes, 2 no), the day of issue, and the check digit.
QString contingencyData(const NfeInvoice& invoice);

}  // namespace danfe
