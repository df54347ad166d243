// Saving the order header and the closing of the order form.
#include "orders/cadastro.h"

#include "orders/closing_rules.h"
#include "orders/instalment_sql.h"
#include "orders/order_commission.h"
#include "orders/order_items_page.h"
#include "orders/order_save_sql.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "shared/core/config.h"
#include "shared/core/config_codes.h"
#include "shared/core/errors.h"
#include "shared/core/guarded.h"
#include "shared/core/module_db.h"
#include "shared/core/numbers.h"
#include "shared/core/permission_codes.h"
#include "shared/core/permissions.h"
#include "shared/core/text.h"
#include "shared/domain/document_links.h"
#include "shared/domain/log_writer.h"
#include "shared/ui/additional_fields/additional_fields_editor.h"
#include "shared/ui/window_registry.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

namespace {


// Asked again on each call, so a save and the closing after it each look up the setting. Only the
// exact text "Sim" turns it on; a blank or anything else means off.
bool pendingUntilClosed() { return readConfig(moduleDb(), config::kTypedOrdersPending) == QStringLiteral("Sim"); }

// With pending orders a save keeps the order pending; only the closing checks release it.
QString savedStatus() { return pendingUntilClosed() ? QStringLiteral("P") : QStringLiteral("D"); }

// Saving, linking and releasing all read the slots through this, so they agree on the number.
// Linking and releasing take 0 or less as no document.
int documentNumber(const QLineEdit* edit) { return readTypedInteger(edit->text()); }

void writeLog(qint64 order, const QString& kind) {
  writeOrderLog(moduleDb(), windows().session().login.usuario, {QString::number(order), kind, QStringLiteral(" ")});
}

}  // namespace

// Feeds both insertOrder and updateOrder, so a field added here reaches new and changed orders
// alike. The status comes in as an argument, not from the st label. With no usable location
// selected, localdeestoque becomes 0.
std::vector<std::pair<QString, QVariant>> Tcadastro::headerValues(const QString& status) const {
  std::vector<std::pair<QString, QVariant>> v = {
      {QStringLiteral("representacao"), fornecedor->text()},
      {QStringLiteral("cliente"), cliente->text()},
      {QStringLiteral("fornecedor_frete"), Transportadora->text()},
      {QStringLiteral("data_prev_faturamento"), prevfat->date().startOfDay()},
      {QStringLiteral("data_prev_entrega"), prevent->date().startOfDay()},
      {QStringLiteral("ciffob"), tipofrete->currentText()},
      {QStringLiteral("status"), status},
      {QStringLiteral("evento"), 0},
      {QStringLiteral("tipoformadepagamento"), formapag->currentText()},
      {QStringLiteral("obs"), descricao->text()},
      {QStringLiteral("localdeestoque"), localestoque->currentData().isValid() ? localestoque->currentData().toInt() : 0},
      {QStringLiteral("semcomissao"), semcomissao->isChecked() ? QStringLiteral("X") : QStringLiteral(" ")},
      {QStringLiteral("emailboleto"), email->text()},
      {QStringLiteral("nomecontato"), contato->text()},
      {QStringLiteral("telefonecontato"), telefone->text()},
      {QStringLiteral("emailxml"), emilxml->text()},
      {QStringLiteral("entrega_endereco"), endereco->text()},
      {QStringLiteral("entrega_bairro"), bairro->text()},
      {QStringLiteral("entrega_cep"), cep->text()},
      {QStringLiteral("entrega_cidade"), cidade->text()},
      {QStringLiteral("entrega_estado"), uf->currentText()},
      {QStringLiteral("entrega_cmun"), cmun->text()},
      {QStringLiteral("entrega_cpais"), cpais->text()},
      {QStringLiteral("entrega_xpais"), pais->text()},
      {QStringLiteral("formapagxml"), meansCode()},
      {QStringLiteral("tipopag"), TIPOPAG->currentText()},
      {QStringLiteral("infendentreganfe"), infendentreganfe->currentText()}};
  for (std::size_t i = 0; i < docs.size(); ++i)
    v.emplace_back(QStringLiteral("doc%1").arg(i + 1), documentNumber(docs[i]));
  return v;
}

// No location is required while none is offered.
bool Tcadastro::stockLocationChosen() {
  if (!stockLocationsLoaded_) {
    loadStockLocations();
    ui().message(QStringLiteral("Local de saida de estoque deve ser informado !"));
    return false;
  }
  // A loaded but empty list passes: its count is 0 and its index -1, so neither this check nor the
  // next applies, and headerValues stores 0.
  if (localestoque->count() > 0 && localestoque->currentIndex() < 0) {
    ui().message(QStringLiteral("Local de saida de estoque deve ser informado !!"));
    return false;
  }
  if (localestoque->currentIndex() >= 0 && !localestoque->currentData().isValid()) {
    ui().message(QStringLiteral("Local de saida de estoque deve ser informado !!!"));
    return false;
  }
  return true;
}

// Tests the descriptions, not the keys, so a typed key whose description is blank is refused too.
// The first failed check ends the save before anything is written.
void Tcadastro::salvarClick() {
  if (trimBlanks(dfornecedor->text()).isEmpty()) {
    ui().error(QStringLiteral("Campo fornecedor em branco."));
    fornecedor->setFocus();
    return;
  }
  if (trimBlanks(dcliente->text()).isEmpty()) {
    ui().error(QStringLiteral("Campo Cliente em branco."));
    cliente->setFocus();
    return;
  }
  if (!stockLocationChosen())
    return;
  if (isNew())
    saveNew();
  else
    saveExisting();
}

// Unlike saveNew, this leaves the form after saving. The order is already written by then: if the
// closing checks refuse, the form stays open but the save stands.
void Tcadastro::saveExisting() {
  const qint64 order = orderId();
  if (meansCode() == QStringLiteral("14") && !hasInstalments(moduleDb(), order)) {
    ui().message(QStringLiteral("Falta Lançar Parcelas da forma de pagamento !!"));
    return;
  }
  // Taken once, so the status in the header and the one given to writeToOrder cannot differ if the
  // setting changes in between.
  const QString stored = savedStatus();
  writeToOrder(
      [&](const Db& db) {
        updateOrder(db, order, headerValues(stored));
        writeLog(order, QStringLiteral("Alterar"));
      },
      stored);
  linkDocuments();
  // Must follow the update: by now the order no longer carries the removed numbers itself.
  releaseRemovedDocuments();
  ui().message(QStringLiteral("Salvo com sucesso"));
  saida();
}

void Tcadastro::saveNew() {
  // The code finds the new row again; two saves in one second would share it.
  const QString code = fornecedor->text() + currentClock().now().toString(QStringLiteral("yyyyMMddHHmmss"));
  // The code is the representative's key followed by 14 digits of date and time: key 123 at
  // 10:05:09 gives a code that starts with 123 and ends with 100509. A second save within that
  // second builds the same code and is turned away here.
  if (orderCodeExists(moduleDb(), code)) {
    ui().error(QStringLiteral("codigo fabricante já existe, Click em salvar novamente"));
    return;
  }
  const QString stored = savedStatus();
  const auto [id, date] = insertOrder(moduleDb(), code, headerValues(stored), prevfat->date());
  // The label shows what was stored, and later writes of this opening compare with it.
  st->setText(stored);
  // The id and the "Alterar" text are set before campos->reload(), because the editor's function
  // asks isNew() and orderId().
  codigo->setText(QString::number(id));
  Data->setText(date.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
  status->setText(QStringLiteral("Alterar"));
  writeLog(id, QStringLiteral("Incluir"));
  linkDocuments();
  campos->reload();
  ui().message(QStringLiteral("Salvo com sucesso"));
}

void Tcadastro::linkDocuments() {
  for (const QLineEdit* doc : docs)
    if (const int number = documentNumber(doc); number > 0)
      markDocumentLinked(moduleDb(), number);
}

// Compares by number, not by slot. If 12 and 15 were kept and only 15 remains, in whichever slot,
// 12 alone is released; moving a document between slots releases nothing.
void Tcadastro::releaseRemovedDocuments() {
  std::vector<int> current;
  for (const QLineEdit* doc : docs)
    current.push_back(documentNumber(doc));
  for (int kept : keptDocuments)
    if (kept > 0 && std::find(current.begin(), current.end(), kept) == current.end())
      releaseDocumentIfUnreferenced(moduleDb(), kept);
}

void Tcadastro::BitBtn1Click() { saida(); }

// QDialog::closeEvent itself calls reject() on a visible dialog, so with leaving_ set the call
// must go to the base class; otherwise the checks would start again in the middle of closing. Esc
// arrives here with leaving_ false and takes the checked way out.
void Tcadastro::reject() {
  if (leaving_)
    QDialog::reject();
  else
    guarded([this] { saida(); });
}

// Closing from the window frame comes in with leaving_ false and runs the checks here; leave()
// comes in with it true, its checks already passed. If the checks throw, allowed stays false and
// the form stays open.
void Tcadastro::closeEvent(QCloseEvent* event) {
  bool allowed = leaving_;
  if (!allowed)
    guarded([&] { allowed = closingAllowed(); });
  if (!allowed) {
    event->ignore();
    return;
  }
  leaving_ = true;
  QDialog::closeEvent(event);
  leaving_ = false;
}

void Tcadastro::leave() {
  leaving_ = true;
  close();
  leaving_ = false;
}

void Tcadastro::saida() {
  if (closingAllowed())
    leave();
}

// A database failure during the checks is shown and counts as permission to leave, whereas a
// refusal returns false and keeps the form open. Other exceptions go on to the caller.
bool Tcadastro::closingAllowed() {
  try {
    return closingChecksPass();
  } catch (const DbError&) {
    // Leaving never needs the server: the order stays as it was last saved.
    showUncaughtError(std::current_exception());
    return true;
  }
}

// Whether the order may leave the form; a check that fails has said why.
bool Tcadastro::closingChecksPass() {
  const qint64 order = orderId();
  // A warning that cannot be computed is left out: it never keeps the form from closing.
  const bool fieldsMissing = [&] {
    // Handlers are tried in order, so ConnectionLost stands before the more general DbError.
    try {
      return missesMandatoryFields(moduleDb(), order);
    } catch (const ConnectionLost&) {
      throw;  // no later check could reach the server either
    } catch (const DbError&) {
      return false;
    }
  }();
  if (fieldsMissing)
    ui().message(QStringLiteral("Falta Informar Campos adicionais obrigatorios !!"));
  // An unsaved order, or any order while the pending setting is off, is done here. The commission,
  // the payment terms, the item types and the release below concern only stored orders under that
  // setting.
  if (isNew() || !pendingUntilClosed())
    return true;
  recalculateOrderCommission(moduleDb(), order);
  // Mixes two sources: the instalments come from the database, while the payment type and means
  // code come from the form as it stands, saved or not.
  const PaymentTerms terms{hasInstalments(moduleDb(), order), TIPOPAG->currentText(), meansCode(),
                           instalmentSum(moduleDb(), order), itens->salesTotal()};
  if (const auto refusal = paymentTermsRefusal(terms)) {
    ui().message(*refusal);
    return false;
  }
  itens->atualizarClick();
  const QStringList types = itemTypes(moduleDb(), order);
  // all_of is true for an empty list, hence the isEmpty test: an order without items is not
  // bonus-only. A single item of another type also makes this false.
  const bool bonusOnly = !types.isEmpty() && std::all_of(types.begin(), types.end(), [](const QString& type) {
    return type == QStringLiteral("Bonificação");
  });
  if (bonusOnly && !hasPermission(windows().session().login.permi, permission::kBonusOnlyOrder)) {
    ui().message(QStringLiteral("Você não tem Permissão para fazer pedidos somente de bonificação !"));
    return false;
  }
  writeToOrder([&](const Db& db) { setOrderStatus(db, order, QStringLiteral("D")); }, QStringLiteral("D"));
  return true;
}
