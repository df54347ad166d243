/*
 * Moves the order selected in the list from one status to the next, after the checks and questions
 * that step needs. A step copies the listed row into a ListedOrder, tests it, asks the user, and
 * passes the listed status to the update, which applies only if that status still holds; finish
 * then logs, reports and refreshes. authoriseOrder takes an order from D to A or T,
 * authoriseShipment from A to E, and the shorter steps run from the kSimpleActions table.
 * authoriseOrder is the one that may write before its confirmation, so it tracks that in `wrote`.
 * showCreditAnalysis changes nothing.
 */
#include "orders/order_workflow.h"

#include "orders/authorisation_rules.h"
#include "orders/infoduplicatas.h"
#include "orders/order_list_rules.h"
#include "orders/order_workflow_sql.h"
#include "orders/principal.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "shared/core/config_codes.h"
#include "shared/core/errors.h"
#include "shared/core/numbers.h"
#include "shared/core/permission_codes.h"
#include "shared/core/permissions.h"
#include "shared/core/text.h"
#include "shared/core/transaction.h"
#include "shared/domain/credit_figures.h"
#include "shared/ui/module_routes.h"
#include "shared/ui/window_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QRandomGenerator>
#include <array>
#include <optional>

namespace {


const QString kChangedByAnother = QStringLiteral("Pedido alterado por outro usuário, atualize a lista !");
const QString kOverdueReason = QStringLiteral("\rCliente com parcelar em atraso e sem autorização do financeiro !!");

// The current order as the list showed it at its last refresh: every check reads this, and
// every update requires the status it shows.
struct ListedOrder {
  qint64 id = 0;
  QString idText;
  QString status;
  QString obs;
  QString cliente;
  QString rs;
  QString tipopag;
  QString semcomissao;
  QString comcertificacao;
  // Two separate releases from the overdue block: this one is read when the order is authorised,
  // the next when its shipment is.
  QString autorizafinaceiro;
  QString autorizafinaceiroemb;
  // The key of the linked advance-payment receivable; below 1 there is none.
  int receberavista = 0;
  QVariant dataProgEmbarque;
};

std::optional<ListedOrder> listedOrder(const TPrincipal& list) {
  const QString id = list.currentOrderId();
  // The user is told here, so callers just return on an empty answer.
  if (id.isEmpty()) {
    ui().message(kSelectOrder);
    return std::nullopt;
  }
  const auto value = [&](const char* column) { return list.currentOrderValue(QString::fromLatin1(column)); };
  const auto text = [&](const char* column) { return value(column).toString(); };
  return ListedOrder{.id = id.toLongLong(),
                     .idText = id,
                     .status = text("status"),
                     .obs = text("obs"),
                     .cliente = text("cliente"),
                     .rs = text("rs"),
                     .tipopag = text("tipopag"),
                     .semcomissao = text("semcomissao"),
                     .comcertificacao = text("comcertificacao"),
                     .autorizafinaceiro = text("Autorizafinaceiro"),
                     .autorizafinaceiroemb = text("autorizafinaceiroemb"),
                     .receberavista = value("receberavista").toInt(),
                     .dataProgEmbarque = value("data_prog_embarque")};
}

// Shows the refusal itself. Callers test it before confirmed, so a user without the permission is
// not asked a question whose answer could not count.
bool permitted(const TPrincipal& list, int code) {
  if (hasPermission(list.session.login.permi, code))
    return true;
  ui().message(kNoPermission);
  return false;
}

bool confirmed(const ListedOrder& order, const QString& question, const QString& title) {
  return ui().question(confirmationText(question, order.idText, order.obs), title);
}

// After an update: its log row and message, or, when another user changed the order
// first, only the warning; the list is read again either way.
void finish(TPrincipal& list, bool applied, const ListedOrder& order, const QString& logType, const QString& logText,
            const QString& message) {
  if (applied) {
    list.loggeral(order.idText, logType, QString(), logText);
    ui().message(message);
  } else {
    ui().message(kChangedByAnother);
  }
  // The refresh gives the next step the current status to compare with; without it a refused step
  // would be refused again.
  list.atualizarClick();
}

// An overdue instalment of the client's group blocks the step unless the financial
// authorisation for it was given.
bool blockedByOverdue(const Db& db, const ListedOrder& order, const QString& financialAuthorisation) {
  // Any text that is not blank counts as the authorisation, not just an X.
  if (!trimBlanks(financialAuthorisation).isEmpty())
    return false;
  // The clock is read once, so the grace days and the limit belong to the same moment. With 2
  // grace days, the 10th at 14:00 gives the 8th at 14:00 as the limit.
  const QDateTime now = currentClock().now();
  return hasOverdueInstalment(db, order.cliente, now.addDays(-graceDays(now.date())));
}

using ListedUpdate = bool (*)(const Db& db, qint64 order, const QString& listedStatus, const QString& user);

// One row of the table that runSimpleAction works through. `update` is a plain function pointer,
// so the table can be constexpr and its lambdas must not capture; what they need comes in as
// arguments. It answers false when the order no longer has the listed status.
struct SimpleActionRule {
  SimpleAction action;
  // Each character is one status: "AD" means A or D.
  const char* statuses;  // the statuses it runs in; with `exceptStatuses`, those it does not
  bool exceptStatuses;
  const char* statusRefusal;
  int permission;
  const char* question;
  const char* title;
  ListedUpdate update;
  const char* logType;
  const char* logText;
  const char* success;
};

constexpr std::array<SimpleActionRule, 5> kSimpleActions = {{
    {SimpleAction::NotAuthorise, "AD", false, "status nao permite Finaliza", permission::kNotAuthorise,
     "Deseja Finalizar como nao autorizado o Pedido ", "Não Autorizado",
     [](const Db& db, qint64 order, const QString& was, const QString&) {
       // The user name is part of the shared signature, but this update has no use for it.
       return setOrderStatus(db, order, was, QStringLiteral("F"));
     },
     "Não autorizador", "", "Autorizado com Sucesso!!"},
    {SimpleAction::AuthoriseFinance, "D", false, "status nao permite Finaliza", permission::kFinancialAuthorisation,
     "Deseja autorizar a parte financeira do pedido ", "Autorizar", setFinancialAuthorisation, "Autorizacao financeira",
     "", "Autorizado com Sucesso!!"},
    {SimpleAction::AuthoriseShipmentFinance, "A", false, "status nao permite Autorizar Embarque", permission::kFinancialAuthorisation,
     "Deseja autorizar embarque com parcelas em atraso ", "Autorizar", setShipmentFinancialAuthorisation,
     "Autorizacao financeira embarque", "Autorização do financeira para cliente com parcelas vencidas",
     "Autorizado com Sucesso!!"},
    {SimpleAction::FinishShipment, "E", false, "status nao permite Finalizar Embarque", permission::kFinishShipment,
     "Deseja Finalizar o Embarque do Pedido ", "Não Autorizado",
     [](const Db& db, qint64 order, const QString& was, const QString&) { return finishShipment(db, order, was); },
     "Finalizar embarque", "", "Finaliado com Sucesso!!"},
    {SimpleAction::RevertStatus, "NL", true, "status nao permite voltar", permission::kRevertStatus, "Deseja voltar status do pedido ",
     "Volta status",
     [](const Db& db, qint64 order, const QString& was, const QString&) {
       // D is the status authoriseOrder starts from, so a reverted order can go through
       // authorisation again.
       return setOrderStatus(db, order, was, QStringLiteral("D"));
     },
     "Voltar Status", "", "Autorizado com Sucesso!!"},
}};

// Indexed by the action.
constexpr bool inActionOrder() {
  for (std::size_t i = 0; i < kSimpleActions.size(); ++i)
    if (kSimpleActions[i].action != static_cast<SimpleAction>(i))
      return false;
  return true;
}
// runSimpleAction picks its row by position. A row out of place stops the build here instead of
// running another action's update under this one's question.
static_assert(inActionOrder());

bool statusAllows(const SimpleActionRule& rule, const QString& status) {
  // The size test matters because contains() is true for an empty text and would also match "AD"
  // as a whole. With "NL" and exceptStatuses, N is listed and refused, while A is not listed and
  // passes. An empty status counts as not listed.
  const bool listed = status.size() == 1 && QString::fromLatin1(rule.statuses).contains(status);
  return listed != rule.exceptStatuses;
}

// A configured amount in either decimal notation; empty is 0.
double configuredAmount(const QString& text) {
  bool ok = false;
  // The leading 0 turns an empty text into "0" and leaves others as they were: "2.5" becomes
  // "02.5", still 2.5. A negative amount becomes "0-1", which is no number, and throws.
  const double value = QLocale::c().toDouble(u'0' + numberWithDecimalPoint(trimBlanks(text)), &ok);
  if (!ok)
    throw AppError(QStringLiteral("'%1' não é um valor numérico válido").arg(text));
  return value;
}

// Asks for the accounts of the advance-payment receivable and creates it linked to the
// order. False when the user cancels or another user changed the order first.
bool createAdvanceReceivable(TPrincipal& list, const ListedOrder& order, double value) {
  Tinfoduplicatas& dialog = windows().get<Tinfoduplicatas>();
  // The configured accounts are only a proposal: what the user leaves in the fields is read back
  // below.
  dialog.centrodecusto->setText(list.parametro(config::kAdvanceCostCentre));
  dialog.planodeconta->setText(list.parametro(config::kAdvanceAccount));
  dialog.contabanco->setText(list.parametro(config::kAdvanceBankAccount));
  ui().showModal(dialog);
  // The unchecked box is how the dialog reports a cancel; nothing has been written by then.
  if (!dialog.flg->isChecked())
    return false;

  // The receivable falls due on the planned shipment, which may be null.
  const QVariant due = order.dataProgEmbarque;
  const int compensationDays = dialog.datacompensacao->currentText().toInt();
  // Both amounts are read before the insert, so a badly configured one throws while nothing is
  // written yet.
  const double multa = configuredAmount(list.parametro(config::kAdvanceFine));
  const double jurosmes = configuredAmount(list.parametro(config::kAdvanceMonthlyInterest));
  const Db db = list.db();
  // The document number is built from the time and a random number from 0 to 99999, tested against
  // the numbers already taken. The compensation date counts from the due date: due on the 10th
  // with 3 days chosen gives the 13th. Without a due date it stays null, and a choice that is not
  // a number counts as 0 days.
  const AdvanceReceivable receivable{
      .numerodocumento = uniqueDocumentNumber(
          currentClock().now(), [] { return int(QRandomGenerator::global()->bounded(100000)); },
          [&](const QString& number) { return documentNumberTaken(db, number); }),
      .bancopagamento = dialog.contabanco->text().toInt(),
      .valor = value,
      .multa = multa,
      .jurosmes = jurosmes,
      .valorporcentagemjuros = list.parametro(config::kAdvanceInterestPercentage),
      .valorporcentagemmulta = list.parametro(config::kAdvanceFinePercentage),
      .descricao = QStringLiteral("Automatico via Pedido para pagamento avista ou antecipado -> ") + order.idText,
      .cliente = order.cliente,
      .planodeconta = dialog.planodeconta->text(),
      .centrodecusto = dialog.centrodecusto->text(),
      .datavencimento = due,
      .datacompensacao = due.isNull() ? QVariant() : QVariant(due.toDateTime().addDays(compensationDays)),
      .datalancamento = currentClock().today(),
      .localdb = list.session.login.base};
  // The user filled in the dialog, so a lost race reads the list again instead.
  const bool linked = insertLinkedAdvanceReceivable(db, order.id, order.status, receivable).has_value();
  if (!linked) {
    ui().message(kChangedByAnother);
    list.atualizarClick();
  }
  return linked;
}

// The checks of a sale order: permission, advance payment, credit and overdue instalments.
// Answers whether the order is paid in advance, or nothing when the authorisation ends;
// `wrote` tells that a receivable was linked to the order.
std::optional<bool> checkSaleOrder(TPrincipal& list, const ListedOrder& order, bool& wrote) {
  if (!permitted(list, permission::kAuthoriseSaleOrder))
    return std::nullopt;
  const Db db = list.db();
  const double value = orderValue(db, order.id);
  const bool paidInAdvance = order.tipopag == QStringLiteral("ANTECIPADO");
  if (paidInAdvance) {
    // An order already linked keeps its receivable, so authorising again after a later refusal
    // does not create a second one.
    if (order.receberavista < 1) {
      if (!createAdvanceReceivable(list, order, value))
        return std::nullopt;
      // Set at once, because the overdue check below can still end the authorisation with the
      // receivable already stored.
      wrote = true;
    }
  } else {
    const CreditFigures figures = creditFigures(db, order.cliente, value);
    // A balance of exactly 0 passes. Below it the credit analysis opens in place of a message, so
    // the user sees the figures behind the refusal.
    if (figures.balance() < 0) {
      routes().showCreditAnalysis(order.cliente, order.rs, figures);
      return std::nullopt;
    }
  }
  // Applies to both ways of paying: an advance payment spares the order the credit check but not
  // this one.
  if (blockedByOverdue(db, order, order.autorizafinaceiro)) {
    ui().message(QStringLiteral("Pedido não autorizado !     ") + kOverdueReason);
    return std::nullopt;
  }
  return paidInAdvance;
}

// Completes the items in turn; the first refusal ends it, and the items completed before
// it stay completed.
bool completeItems(const Db& db, const QList<AuthorisedItem>& items, const CompletionTerms& terms, bool& wrote) {
  for (const AuthorisedItem& item : items) {
    const auto completed = completeItem(item, terms);
    // completeItem answers either the refusal text or the completed item, and get_if tells which.
    if (const QString* refusal = std::get_if<QString>(&completed)) {
      ui().message(*refusal);
      return false;
    }
    // An item that comes back unchanged is not written, so `wrote` stays false when there was
    // nothing to complete.
    if (const AuthorisedItem& done = std::get<AuthorisedItem>(completed); done != item) {
      writeAuthorisedItem(db, done);
      wrote = true;
    }
  }
  return true;
}

// Every step before the confirmation. Answers whether the order is paid in advance, or
// nothing when the authorisation ends.
std::optional<bool> readyToAuthorise(TPrincipal& list, const ListedOrder& order, const QList<AuthorisedItem>& items,
                                     const CompletionTerms& terms, bool& wrote) {
  QStringList types;
  for (const AuthorisedItem& item : items)
    types << item.tipocfop;
  bool paidInAdvance = false;
  // Transfer and shipment orders skip checkSaleOrder as a whole and count as not paid in advance;
  // their items are completed all the same.
  if (!isTransferOrShipmentOrder(types)) {
    const auto checked = checkSaleOrder(list, order, wrote);
    // Tests whether there is an answer, not what it is: an answer of false means not paid in
    // advance and goes on.
    if (!checked)
      return std::nullopt;
    paidInAdvance = *checked;
  }
  if (!completeItems(list.db(), items, terms, wrote))
    return std::nullopt;
  return paidInAdvance;
}

// The amount received in advance must be settled and match the order's value; more asks.
bool advancePaymentSettled(const Db& db, const ListedOrder& order) {
  const auto settlement = advanceSettlement(db, order.receberavista);
  if (!settlement) {
    ui().message(QStringLiteral("Pedido avista ou antecipado com problema no lançamento a receber contate TI"));
    return false;
  }
  // B is the settled status; the amounts are compared only once the receivable has it.
  if (settlement->status != QStringLiteral("B")) {
    ui().message(QStringLiteral("Pedido avista ou antecipado não está baixado no sistema !"));
    return false;
  }
  // The order is valued anew here, not taken from the amount the receivable was created with.
  const double value = orderValue(db, order.id);
  switch (compareAdvancePayment(settlement->valorpago, value)) {
  case AdvancePayment::Equal:
    return true;
  case AdvancePayment::More:
    // The user decides about a surplus: with 120 received for an order of 100 the question is
    // asked, with 80 the step is refused.
    return ui().question(paidMoreQuestion(settlement->valorpago, value), QString());
  case AdvancePayment::Less:
    break;
  }
  ui().message(QStringLiteral("Valor Recebido Diferente do valor do pedido !"));
  return false;
}

}  // namespace

void runSimpleAction(TPrincipal& list, SimpleAction action) {
  const auto order = listedOrder(list);
  if (!order)
    return;
  // at() throws for an action beyond the table, where operator[] would read past its end.
  const SimpleActionRule& rule = kSimpleActions.at(static_cast<std::size_t>(action));
  // The status comes before the permission and the question, so an order in the wrong status is
  // refused without asking anything.
  if (!statusAllows(rule, order->status)) {
    ui().message(QString::fromUtf8(rule.statusRefusal));
    return;
  }
  if (!permitted(list, rule.permission) ||
      !confirmed(*order, QString::fromUtf8(rule.question), QString::fromUtf8(rule.title)))
    return;
  // The update gets the status from the list, not one read anew. That is how a change made while
  // the question was open is noticed.
  const bool applied = appliedDespiteConflicts(
      [&] { return rule.update(list.db(), order->id, order->status, list.session.login.usuario); });
  finish(list, applied, *order, QString::fromUtf8(rule.logType), QString::fromUtf8(rule.logText),
         QString::fromUtf8(rule.success));
}

void switchCertificate(TPrincipal& list) {
  const auto order = listedOrder(list);
  if (!order || !permitted(list, permission::kSwitchCertificate))
    return;
  // X marks an order with certificate, so X switches it off and anything else switches it on. The
  // question, the log type and the update follow this one flag.
  const bool withCertificate = order->comcertificacao != QStringLiteral("X");
  const QString question =
      withCertificate ? QStringLiteral("Pedido Com Certificação ? ") : QStringLiteral("Pedido sem Certificação ? ");
  if (!confirmed(*order, question, QStringLiteral("Certificação")))
    return;
  const QString logType =
      withCertificate ? QStringLiteral("Marcado como com certificacao") : QStringLiteral("Marcado como Sem certificacao");
  finish(list, appliedDespiteConflicts([&] { return setCertificate(list.db(), order->id, order->status, withCertificate); }),
         *order, logType, QString(),
         QStringLiteral("Atualizado com Sucesso!!"));
}

void cancelOrder(TPrincipal& list) {
  const auto order = listedOrder(list);
  if (!order || !permitted(list, permission::kCancelOrder))
    return;
  // Closing the input counts as an empty justification and does not end the step; the confirmation
  // after it does that.
  const QString justification =
      ui().input(QStringLiteral("Justificativa do cancelamento"), QStringLiteral("Cancelamento"), QString())
          .value_or(QString());
  if (!confirmed(*order, QStringLiteral("Deseja excluir o Pedido "), QStringLiteral("Excluir")))
    return;
  // The justification goes into the log row alone; the order itself gets just the status C.
  finish(list, appliedDespiteConflicts([&] { return setOrderStatus(list.db(), order->id, order->status, QStringLiteral("C")); }),
         *order,
         QStringLiteral("Excluir"),
         QStringLiteral("id:") + order->idText + QStringLiteral(" - justificativa:") + justification,
         QStringLiteral("Excluido com Sucesso!!"));
}

void authoriseOrder(TPrincipal& list) {
  const auto order = listedOrder(list);
  if (!order)
    return;
  if (order->status != QStringLiteral("D")) {
    ui().message(QStringLiteral("status nao permite Autorização"));
    return;
  }
  const CompletionTerms terms{.withoutCommission = order->semcomissao == QStringLiteral("X"),
                              .commissionRequired = configSwitchOn(list.parametro(config::kCommissionBeforeAuthorising))};
  const bool approveOnly = configSwitchOn(list.parametro(config::kAuthoriseApprovesOnly));
  const Db db = list.db();
  // The items are read once and handed on, so the type test and the completion work on the same
  // rows.
  const QList<AuthorisedItem> items = authorisedItems(db, order->id);
  if (items.isEmpty()) {
    ui().message(QStringLiteral("Não e permitido autorizar pedido sem itens"));
    return;
  }
  // A linked receivable and completed items stay when the authorisation ends; the list shows them.
  bool wrote = false;
  const auto paidInAdvance = readyToAuthorise(list, *order, items, terms, wrote);
  // An empty answer ends the step with its reason already shown. The confirmation comes last, so
  // the user is asked only about an order that passed the checks.
  if (!paidInAdvance || !confirmed(*order, QStringLiteral("Deseja Autorizar o Pedido "), QStringLiteral("Autorizar"))) {
    // finish refreshes the list on the normal path; here it is needed only if something was
    // stored.
    if (wrote)
      list.atualizarClick();
    return;
  }
  // With approveOnly the order stops at A, where authoriseShipment takes it up; otherwise it goes
  // to T, which that step refuses.
  finish(list, appliedDespiteConflicts([&] {
           return setOrderStatus(db, order->id, order->status, approveOnly ? QStringLiteral("A") : QStringLiteral("T"));
         }),
         *order, QStringLiteral("Autorizado"), QString(), authorisedMessage(approveOnly, *paidInAdvance));
}

void authoriseShipment(TPrincipal& list) {
  const auto order = listedOrder(list);
  if (!order)
    return;
  if (order->status != QStringLiteral("A")) {
    ui().message(QStringLiteral("status nao permite Autorizar Embarque"));
    return;
  }
  const Db db = list.db();
  // An order without a linked receivable skips this check. For a linked one it may already ask
  // about a surplus, before the permission is looked at.
  if (order->receberavista >= 1 && !advancePaymentSettled(db, *order))
    return;
  if (!permitted(list, permission::kAuthoriseShipment))
    return;
  // Reads the shipment's own release: the one given for authorising the order does not lift the
  // block here.
  if (blockedByOverdue(db, *order, order->autorizafinaceiroemb)) {
    ui().message(QStringLiteral("Pedido temporariamente bloqueado !     ") + kOverdueReason);
    return;
  }
  if (!confirmed(*order, QStringLiteral("Deseja Autorizar o Embarque do Pedido "), QStringLiteral("Não Autorizado")))
    return;
  // E is the status FinishShipment expects, so this opens the way to that action.
  finish(list, appliedDespiteConflicts([&] { return setOrderStatus(db, order->id, order->status, QStringLiteral("E")); }),
         *order,
         QStringLiteral("Autorizacao de embarque"), QString(), QStringLiteral("Autorizado com Sucesso!!"));
}

void showCreditAnalysis(TPrincipal& list) {
  const auto order = listedOrder(list);
  if (!order)
    return;
  const Db db = list.db();
  // Only an order still being typed is not yet among the authorised ones.
  const double current = order->status == QStringLiteral("D") ? orderValue(db, order->id) : 0.0;
  routes().showCreditAnalysis(order->cliente, order->rs, creditFigures(db, order->cliente, current));
}
