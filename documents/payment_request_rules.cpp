/*
 * Tests a payment request in a fixed order and returns the message of the first rule it breaks, so
 * one refusal may hide others.
 */
#include "documents/payment_request_rules.h"

QString paymentRequestRefusal(const PaymentRequest& r) {
  if (r.value == 0)
    return QStringLiteral("Valor do documento obrigatorio quando requer autorização");
  if (!r.requesterKnown)
    return QStringLiteral("usuario requerente obrigatorio quando requer autorização");
  if (r.firstLevelApprovers < 1)
    return QStringLiteral("Para solicitação de pagamento deve ser informado pelo menos 1 Aprovador nivel 1");
  // With limits of 1000 and 5000, a value of 1000 needs no second-level approver, 1000.01 needs
  // one and 5000 needs two.
  if (r.value > r.oneSecondLevelAbove && r.secondLevelApprovers < 1)
    return QStringLiteral("Para solicitação de pagamento deve ser informado pelo menos 1 Aprovador nivel 2 ");
  if (r.value >= r.twoSecondLevelFrom && r.secondLevelApprovers < 2)
    return QStringLiteral("Para solicitação de pagamento deve ser informado pelo menos 2 Aprovador nivel 2");
  return QString();
}
