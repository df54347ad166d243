// The commission's confirm: its checks and the batch of payables and their links.
#include "commission/commission_sql.h"
#include "commission/geracomissao.h"
#include "commission/instalment_plan.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "shared/core/module_db.h"
#include "shared/core/numbers.h"
#include "shared/core/text.h"
#include "shared/core/transaction.h"
#include "shared/domain/accounts_sql.h"
#include "shared/domain/log_writer.h"
#include "shared/ui/window_registry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSqlQueryModel>
#include <QTableWidget>
#include <functional>

namespace {

// Shared by both ways of finding an earlier generation: links already present, and a conflict
// raised by the database.
const QString kAlreadyGenerated = QStringLiteral("Existem pedidos com pagamento gerados");

}  // namespace

// Checks the form, then writes the whole batch in one transaction, so payables, links and logs are
// kept together or not at all.
void TgeraComissao::Button8Click() {
  if (!confirmAllowed())
    return;
  const QList<qint64> orders = listedOrders();
  try {
    const Db db = moduleDb();
    // Opened before commissionGenerated, whose update of the order headers must belong to the same
    // transaction as the batch to hold off a second user until the commit.
    Transaction transaction(db);
    // The list's count of links may be older than another user's generation.
    if (commissionGenerated(db, orders)) {
      ui().message(kAlreadyGenerated);
      return;
    }
    writeBatch(orders);
    // Kept inside the try because a conflict may surface only at the commit.
    transaction.commit();
  } catch (const DbConflict&) {
    // Another user's batch for these orders went first; this one is rolled back whole.
    ui().message(kAlreadyGenerated);
    return;
  }
  ui().message(QStringLiteral("Gerado com sucesso !!"));
  // Reached only after the commit; it makes generateFor answer true.
  accept();
}

bool TgeraComissao::confirmAllowed() {
  // An empty total is no number: its conversion error ends the confirm.
  if (!instalmentsMatchTotal(parseNumber(partvalor->text()), instalmentValues())) {
    ui().message(QStringLiteral("Valor de parcelas diferente do valor total"));
    return false;
  }
  // The padded codes are written back to the fields before the checks, so the blocked-account
  // lookups and writeBatch both use the same padded text.
  centrodecusto->setText(padDottedCode(centrodecusto->text()));
  planodeconta->setText(padDottedCode(planodeconta->text()));
  const Db db = moduleDb();
  // In this order; a check runs only when the ones before it passed.
  const std::pair<std::function<bool()>, QString> checks[] = {
      {[this] { return planodeconta->text().isEmpty() || dplanodecontas->text().isEmpty(); },
       QStringLiteral("Falta informar a Plano de Contas !")},
      {[this] { return centrodecusto->text().isEmpty() || dcentrodecusto->text().isEmpty(); },
       QStringLiteral("Falta informar a Centro de Custo !")},
      {[&] { return accountBlocked(db, AccountTable::ChartOfAccounts, planodeconta->text()); },
       QStringLiteral("Plano de contas Bloqueado !")},
      {[&] { return accountBlocked(db, AccountTable::CostCentre, centrodecusto->text()); },
       QStringLiteral("Centro de custo Bloqueado !")},
      {[this] { return gridparcela->rowCount() < 1; }, QStringLiteral("Parcelas não informadas !")},
      {[this] { return pedidos->rowCount() < 1; }, QStringLiteral("Pedidos não selecionados !")}};
  // Stops at the first failing check and shows its message alone, so the accounts are not looked
  // up while a code or its description is empty.
  for (const auto& [fails, message] : checks)
    if (fails()) {
      ui().message(message);
      return false;
    }
  return true;
}

// Combines the current time with a random number from 0 to 9999 and draws again while any payable
// number starts with the result. The prefix matters because writeBatch appends the sequence number
// to the key.
QString TgeraComissao::freshBatchKey() const {
  const QDateTime now = currentClock().now();
  QString key;
  do
    key = batchKey(now, int(QRandomGenerator::global()->bounded(10000)));
  while (payableKeyInUse(moduleDb(), key));
  return key;
}

// Writes one payable per instalment and links each to every order, then logs once per order: 3
// instalments and 2 orders make 3 payables, 6 links and 2 log entries. It needs at least one grid
// row, which confirmAllowed ensures, and runs inside the transaction of Button8Click.
void TgeraComissao::writeBatch(const QList<qint64>& orders) {
  const Db db = moduleDb();
  const QString key = freshBatchKey();
  const QDateTime now = currentClock().now();
  // One record serves the whole batch: the common fields are filled once, and the loop replaces
  // only number, due date, value and instalment label.
  CommissionPayable p;
  for (std::size_t i = 0; i < docs.size(); ++i)
    p.docs[i] = readTypedInteger(docs[i]->text());
  p.fornecedor = representante;
  p.planodeconta = planodeconta->text();
  p.centrodecusto = centrodecusto->text();
  p.launched = now.date();
  p.localdb = windows().session().login.base;
  p.serie = readTypedInteger(serie->text());
  p.nota = readTypedInteger(nota->text());
  p.nfexnfce = tiponota->currentText();
  p.competencia = commissionCompetence(dv->date());
  const int rows = gridparcela->rowCount();
  // The last row's sequence number serves as the instalment count, so with 3 in the last row the
  // first label reads 1/3.
  const QString last = gridparcela->item(rows - 1, 0)->text();
  for (int row = 0; row < rows; ++row) {
    const QString seq = gridparcela->item(row, 0)->text();
    p.numerodocumento = key + seq;
    p.due = QDate::fromString(gridparcela->item(row, 1)->text(), QStringLiteral("dd/MM/yyyy"));
    p.valor = instalmentValue(gridparcela->item(row, 2)->text());
    p.parcela = seq + u'/' + last;
    insertCommissionPayable(db, p);
    for (qint64 order : orders)
      linkCommissionPayable(db, p.numerodocumento, order, now);
  }
  // "Valor total" may be changed by hand: each order's log keeps both figures.
  double launched = 0;
  for (const QString& value : instalmentValues())
    launched += instalmentValue(value);
  const QString description = QStringLiteral("Lote ") + key + QStringLiteral(" comissão apurada ") +
                              formatMoney(computedTotal_) + QStringLiteral(" lançada ") + formatMoney(launched);
  // Every order gets the same text with the totals of the whole batch, not its own share.
  for (qint64 order : orders)
    writeOrderLog(db, windows().session().login.usuario,
                  {QString::number(order), QStringLiteral("Comissão gerada"), description});
}
