/*
 * Decides from the values in PaymentTerms alone whether an order may close, without reading the
 * database or the form. Orders with instalments must be on credit with code 14 and match the sales
 * total.
 */
#include "orders/closing_rules.h"

#include "shared/core/numbers.h"

std::optional<QString> paymentTermsRefusal(const PaymentTerms& t) {
  const bool onCredit = t.paymentType == QStringLiteral("PRAZO");
  const bool invoiceDuplicate = t.meansCode == QStringLiteral("14");
  if (t.hasInstalments) {
    if (!onCredit)
      return QStringLiteral("Tipo de pagamento diferente de a prazo não aceita parcelas");
    if (!invoiceDuplicate)
      return QStringLiteral("Forma de pagamento diferente de 14 para parcelas não aceito");
    // One currency unit of tolerance, for rounding over the instalments.
    if (t.instalmentSum - 1 < t.salesTotal && t.salesTotal < t.instalmentSum + 1)
      return std::nullopt;
    // With instalments of 100.00, sales of 99.01 or 100.99 have passed; 99.00 and 101.00 are
    // refused.
    return QStringLiteral("Valor dos produtos sem bonificação e doação :%1 diferente do valor das parcelas a receber :%2")
        .arg(formatMoney(t.salesTotal), formatMoney(t.instalmentSum));
  }
  if (!onCredit)
    return invoiceDuplicate ? std::optional<QString>(QStringLiteral("Para pagamento diferente de a a prazo não aceito forma 14"))
                            : std::nullopt;
  // On credit without instalments, only code 90 passes.
  return t.meansCode == QStringLiteral("90") ? std::nullopt
                                            : std::optional<QString>(QStringLiteral("Falta informar a forma de pagamento"));
}
