#pragma once

#include <QString>
#include <optional>

// What the closing of a typed order needs to know about its payment terms.
struct PaymentTerms {
  bool hasInstalments = false;
  QString paymentType;  // "PRAZO", "A Vista ", "ANTECIPADO"
  QString meansCode;    // the first two characters of the means of payment
  double instalmentSum = 0;
  double salesTotal = 0;  // requested totals of the sale items
};

// The refusal of the closing, or nothing when the terms agree with the items.
std::optional<QString> paymentTermsRefusal(const PaymentTerms& terms);
