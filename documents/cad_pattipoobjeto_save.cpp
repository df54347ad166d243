// The manager's save: its checks, the create and update paths and the upload.
#include "documents/approver_grid.h"
#include "documents/cad_pattipoobjeto.h"
#include "documents/document_manager_sql.h"
#include "documents/document_store.h"
#include "documents/payment_request_rules.h"
#include "platform/ui.h"
#include "shared/core/errors.h"
#include "shared/core/module_db.h"
#include "shared/core/numbers.h"
#include "shared/core/permission_codes.h"
#include "shared/core/permissions.h"
#include "shared/core/text.h"
#include "shared/domain/accounts_sql.h"
#include "shared/domain/log_writer.h"
#include "shared/ui/window_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace {

const QString kTryAgain = QStringLiteral("Erro tente novamente !!, verifique sua conexão");

}  // namespace

// The status decides the path, not a look in the database: Novo inserts, any other text updates
// the row numbered in codigo.
void Tcad_pattipoobjeto::salvarClick() {
  if (!savingAllowed())
    return;
  if (status->text() == QStringLiteral("Novo"))
    create();
  else
    update();
}

// Stops at the first failed check and shows only that message. It also changes the form: the
// account codes are padded and codigo is rewritten, so it has to run before record collects the
// fields.
bool Tcad_pattipoobjeto::savingAllowed() {
  const Db db = moduleDb();
  QString refusal;
  if (Autorizacao->isChecked())
    refusal = paymentRequestRefusal({readTypedNumber(valordoc->text()), !dusu->text().isEmpty(),
                                     int(DBGrid1->selectedLogins().size()), int(DBGrid2->selectedLogins().size()),
                                     lim2, lim3});
  // A party counts only when its name was found, so a typed code without a name does not pass, and
  // one of the two is enough. An earlier payment refusal is kept and shown first.
  if (refusal.isEmpty() && dcliente->text().isEmpty() && dfornecedor->text().isEmpty()
      && (Button2->isEnabled() || Button3->isEnabled()))
    refusal = QStringLiteral("Obrigatorio a seleção de cliente,fornecedor ou ambus");
  if (!refusal.isEmpty()) {
    ui().message(refusal);
    return false;
  }
  // editingFinished does not fire for text set by code, so codes that came from the configuration
  // are padded here, before they are checked and stored.
  centrodecusto->setText(padDottedCode(centrodecusto->text()));
  planodeconta->setText(padDottedCode(planodeconta->text()));
  // In this order; a check runs only when the ones before it passed.
  const std::pair<std::function<bool()>, QString> accountChecks[] = {
      {[this] { return planodeconta->text().isEmpty() || dplanodecontas->text().isEmpty(); },
       QStringLiteral("Falta informar a Plano de Contas")},
      {[this] { return centrodecusto->text().isEmpty() || dcentrodecusto->text().isEmpty(); },
       QStringLiteral("Falta informar a Centro de Custo")},
      {[&] { return accountBlocked(db, AccountTable::ChartOfAccounts, planodeconta->text()); },
       QStringLiteral("Plano de contas Bloqueado")},
      {[&] { return accountBlocked(db, AccountTable::CostCentre, centrodecusto->text()); },
       QStringLiteral("Centro de custo Bloqueado")}};
  for (const auto& [fails, message] : accountChecks)
    if (fails()) {
      ui().message(message);
      return false;
    }
  // Writes back the number as it was parsed, so the text shown and logged agrees with the id in
  // the queries: "0042" becomes 42.
  codigo->setText(QString::number(documentId()));
  if (descricao->text().trimmed().isEmpty()) {
    ui().message(QStringLiteral("Falta informar A descrição"));
    return false;
  }
  return true;
}

DocumentRecord Tcad_pattipoobjeto::record() const {
  DocumentRecord d;
  d.id = documentId();
  d.descricao = descricao->text();
  d.datadoc = datdoc->date().startOfDay();
  d.cliente = cliente->text();
  d.fornecedor = Fornecedor->text();
  d.planodeconta = planodeconta->text();
  d.centrodecusto = centrodecusto->text();
  d.obs = obs->text();
  d.comautorizacao = Autorizacao->isChecked();
  d.solicitante = usu->text();
  d.numerodocumento = numerodoc->text();
  d.tipopagamento = tipopag->currentText();
  d.beneficiario = beneficiario->text();
  d.banco = bbanco->text();
  d.agencia = agencia->text();
  d.conta = conta->text();
  d.justificativa = justificativa->text();
  d.datavencimento = datavencimento->date().startOfDay();
  d.valor = readTypedNumber(valordoc->text());
  // Without a chosen file this is derived from an empty path. create stores it as it is, while
  // updateDocument binds it only when a file was picked.
  d.extencao = documentExtension(arquivo->text());
  d.usuario = windows().session().login.usuario;
  return d;
}

// Inserts the row first, then the confirmation and designations that refer to its number, then
// uploads the file. Only a run that gets through all of it reaches finish.
void Tcad_pattipoobjeto::create() {
  const Db db = moduleDb();
  // Leaves the window open with the typed fields intact and a new number in codigo; the user has
  // to press Salvar again.
  const auto numberTaken = [&] {
    ui().message(QStringLiteral("Codigo já utilizado por outro usuario, novo numero liberado tente novamente "));
    codigo->setText(nextDocumentNumber(db));
  };
  // Catches a number stored since the window opened. Another user can still insert it between this
  // check and the insert, so the insert reports a taken number as well.
  if (documentExists(db, documentId())) {
    numberTaken();
    return;
  }
  const DocumentRecord document = record();
  if (!insertedUnlessNumberTaken(db, document)) {
    numberTaken();
    return;
  }
  const SuiteLogin& login = windows().session().login;
  // Requesters can only confirm themselves: usu must equal the logged-in user exactly, case
  // included, besides the tick and the permission.
  if (usu->text() == login.usuario && Confirmar->isChecked() && hasPermission(login.permi, permission::kConfirmRequester))
    confirmRequester(db, document.id, login.usuario);
  // Marks left in the grids are ignored when the document needs no authorisation.
  if (Autorizacao->isChecked()) {
    for (const QString& approver : DBGrid1->selectedLogins())
      designateApprover(db, document.id, approver, QStringLiteral("NIVEL1"));
    for (const QString& approver : DBGrid2->selectedLogins())
      designateApprover(db, document.id, approver, QStringLiteral("NIVEL2"));
  }
  // Set after the insert and before the upload. If the transfer fails the window stays open, and
  // the next Salvar must update the stored row; with Novo still showing it would find its own
  // number taken.
  status->setText(QStringLiteral("Alterar"));
  if (!arquivo->text().isEmpty()) {
    const UploadOutcome sent = uploadDocumentFile(db, document.id, arquivo->text(), *Panel2);
    if (sent == UploadOutcome::TransferFailed)
      ui().message(QStringLiteral("Erro tente novamente !!, verifique sua conexão, use a atualização agora"));
    // Any outcome but Sent ends here without the log entry or flg, and the window stays open for
    // another try.
    if (sent != UploadOutcome::Sent)
      return;
  }
  finish(QStringLiteral(" incluir -> "), QStringLiteral("gerenciador de documentos"));
}

// The fields are stored before the upload, so they stay changed when the transfer fails; pressing
// Salvar again repeats both steps.
void Tcad_pattipoobjeto::update() {
  const Db db = moduleDb();
  updateDocument(db, record(), !arquivo->text().isEmpty());
  if (!arquivo->text().isEmpty()) {
    const UploadOutcome sent = uploadDocumentFile(db, documentId(), arquivo->text(), *Panel2);
    if (sent == UploadOutcome::TransferFailed)
      ui().message(kTryAgain);
    if (sent != UploadOutcome::Sent)
      return;
  }
  finish(QStringLiteral(" Atualizou -> "), QStringLiteral("Gerenciador de documentos"));
}

void Tcad_pattipoobjeto::finish(const QString& action, const QString& program) {
  const SuiteLogin& login = windows().session().login;
  // With number 42 and description CONTRATO, a new document is logged as " incluir -> 42
  // CONTRATO".
  writeGeneralLog(moduleDb(), login.usuario,
                  {action + codigo->text() + u' ' + descricao->text(), login.base, program});
  ui().message(QStringLiteral("Salvo com sucesso"));
  // Precedes close, which ends the modal run in createDocument; flg is read right after that.
  flg->setChecked(true);
  close();
}
