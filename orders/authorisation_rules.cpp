/*
 * Decides and words the authorisation of an order without a database or a window: values come in
 * as arguments and answers go back as return values. completeItem works on its own copy of one
 * item and hands back either the completed copy or the text of the refusal, so the caller must
 * check which of the two it got. uniqueDocumentNumber reaches outside only through the two
 * functions passed to it.
 */
#include "orders/authorisation_rules.h"

#include "shared/core/numbers.h"

#include <QtMath>
#include <algorithm>

QString confirmationText(const QString& question, const QString& id, const QString& obs) {
  return question + u'\r' + id + QStringLiteral(" - ") + obs;
}

bool configSwitchOn(const QString& value) { return value == QStringLiteral("Sim"); }

bool isTransferOrShipmentOrder(const QStringList& itemTypes) {
  // The empty list is tested first because all_of is true for no elements, which would let an
  // order without items skip the checks.
  return !itemTypes.isEmpty() && std::all_of(itemTypes.begin(), itemTypes.end(), [](const QString& type) {
    return type == QStringLiteral("Transferencia") || type == QStringLiteral("Remessa");
  });
}

std::variant<AuthorisedItem, QString> completeItem(AuthorisedItem item, const CompletionTerms& terms) {
  // With nothing authorised, a requested 12.50 wins over a valor of 15.00; valor counts only when
  // nothing was requested.
  if (item.valorautorizado <= 0) {
    if (item.valorsolicitado > 0)
      item.valorautorizado = item.valorsolicitado;
    else if (item.valor > 0)
      item.valorautorizado = item.valor;
    else
      return QStringLiteral("Pedido não pode ser confirmado pois existem itens sem preço de venda !");
  }
  if (item.qtdautorizada <= 0) {
    if (item.qtd <= 0)
      return QStringLiteral("Pedido não pode ser confirmado pois existem itens sem Quantidade de venda !");
    item.qtdautorizada = item.qtd;
  }
  if (item.descontoitemautorizado <= 0 && item.descontoitemsolicitado > 0)
    item.descontoitemautorizado = item.descontoitemsolicitado;
  // An order without commission has it zeroed and skips the requirement; otherwise only "Venda"
  // items can be refused for a missing one.
  if (terms.withoutCommission)
    item.comissao = 0;
  else if (terms.commissionRequired && item.tipocfop == QStringLiteral("Venda") && item.comissao <= 0)
    return QStringLiteral("Pedido não pode ser confirmado pois existem itens Sem informação de comissão !");
  return item;
}

QString authorisedMessage(bool approvedOnly, bool paidInAdvance) {
  const QString text = approvedOnly ? QStringLiteral("Autorizado com Sucesso!!")
                                    : QStringLiteral("Autorizado e dado \"T\"ermino do embarque com Sucesso!!");
  return text + u'\r' + (paidInAdvance ? QStringLiteral(" Lançamento a receber gerado com sucesso") : QString());
}

AdvancePayment compareAdvancePayment(double paid, double orderValue) {
  // Amounts are money: compared in cents, so the rest of a floating-point product is no difference.
  const qint64 paidCents = qRound64(paid * 100);
  const qint64 valueCents = qRound64(orderValue * 100);
  // 0.1 + 0.2 paid against 0.3 is 30 cents on both sides, so Equal; 100.01 against 100.00 is 10001
  // against 10000, so More.
  if (paidCents == valueCents)
    return AdvancePayment::Equal;
  return paidCents > valueCents ? AdvancePayment::More : AdvancePayment::Less;
}

QString paidMoreQuestion(double paid, double orderValue) {
  return QStringLiteral("Valor recebido maior que valor do pedido deseja prosseguir? \rRecebido -> R$ ") +
         formatMoney(paid) + QStringLiteral("\rPedido -> R$ ") + formatMoney(orderValue);
}

QString uniqueDocumentNumber(const QDateTime& now, const std::function<int()>& draw,
                             const std::function<bool(const QString&)>& taken) {
  const QString stamp = now.toString(QStringLiteral("yyyyMMddhhmmsszzz"));
  QString number;
  // The stamp stays fixed between draws, so only the drawn part changes until a number is free.
  do
    number = stamp + QString::number(draw());
  while (taken(number));
  return number;
}
