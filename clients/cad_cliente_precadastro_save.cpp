// The pre-registration form's save: its checks in order, the row and its log, the links.
#include "clients/cad_cliente_precadastro.h"
#include "clients/pre_registration_form_sql.h"
#include "platform/ui.h"
#include "shared/core/config.h"
#include "shared/core/config_codes.h"
#include "shared/core/errors.h"
#include "shared/core/module_db.h"
#include "shared/core/numbers.h"
#include "shared/core/text.h"
#include "shared/core/transaction.h"
#include "shared/domain/document_links.h"
#include "shared/domain/log_writer.h"
#include "shared/ui/window_registry.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Text made only of blanks counts as missing, so a field holding nothing but spaces fails the
// mandatory checks below.
bool blank(const QLineEdit* edit) { return trimBlanks(edit->text()).isEmpty(); }

// The message of each mandatory document slot, in slot order.
const char* const kMissingDocument[] = {
    "Documento Contrato social obrigatorio !! ",
    "Documento alteração contratual obrigatorio !! ",
    "Documento Faturamento ultimos 12 meses obrigatorio !! ",
    "Documento Balanço patrimonial obrigatorio !! ",
    "Documento Comprovante de endereço obrigatorio !! ",
    "Documento Pesquisa Serasa obrigatorio !! ",
};

// Only the first five slots are marked linked in the store.
constexpr std::size_t kLinkedSlots = 5;

// A failed mark is tried once more after a pause; a second failure ends the save.
void markLinkedWithOneRetry(const Db& db, int document) {
  // Only a DbError leads to the second try. Another exception, or a DbError from the second call,
  // passes through salvarClick before its success message and close, so the form stays open
  // although the row is already committed.
  try {
    markDocumentLinked(db, document);
  } catch (const DbError&) {
    ui().wait(5000);
    markDocumentLinked(db, document);
  }
}

}  // namespace

// Reads only the widgets, so salvarClick can run it before it asks for a database. It stops at the
// first failing check, which means that reordering the checks changes the message a user gets when
// several entries are missing.
std::optional<QString> Tcad_cliente_precadastro::entryRefusal() const {
  if (blank(fantasia))
    return QStringLiteral("Falta informar O Nome fantasia");
  if (blank(nome))
    return QStringLiteral("Falta informar O Nome");
  // Below 12 characters the client is a person (or foreign), and `ie` holds an RG.
  if (cnpjcpf->text().size() < 12 && !blank(ie) && (blank(orgao) || trimBlanks(ufdoc->currentText()).isEmpty()))
    return QStringLiteral("Falta informar os dados do RG como orgão e UF emissor");
  if (blank(cpais))
    return QStringLiteral("Falta informar O Cogigo do País");
  // isHidden is true only when the group itself was hidden. isVisible would also be false while
  // another tab page is in front, and the mandatory choice would then go unchecked.
  if (!crediario->isHidden() && trimBlanks(tipocrediario->currentText()).isEmpty())
    return QStringLiteral("Falta informar O tipo de crediario");
  if (!tipopag->isHidden() && trimBlanks(tipopag->currentText()).isEmpty())
    return QStringLiteral("Falta informar O tipo de pagamento");
  // Checked from top to bottom after the conditional checks above. A further mandatory line edit
  // needs only its own row here, placed where its message should come.
  const std::pair<const QLineEdit*, const char*> required[] = {
      {cmun, "Falta informar Codigo do municipio"},
      {email, "Falta informar o E-mail"},
      {contato, "Falta informar o contato"},
      {telefone, "Falta informar o telefone"},
  };
  for (const auto& [edit, message] : required)
    if (blank(edit))
      return QString::fromUtf8(message);
  return std::nullopt;
}

std::optional<QString> Tcad_cliente_precadastro::missingDocument(const Db& db) const {
  // The same slot number indexes the configuration codes, the name labels and the messages, so the
  // three lists must keep one order and each code needs a message. With "Sim" configured for slot
  // 0 and docNames[0] empty, the Contrato social message is returned. The test looks at the name
  // shown, not at the number in docs.
  for (std::size_t slot = 0; slot < std::size(config::kMandatoryDocuments); ++slot)
    if (readConfig(db, config::kMandatoryDocuments[slot]) == QStringLiteral("Sim") && docNames[slot]->text().isEmpty())
      return QString::fromUtf8(kMissingDocument[slot]);
  return std::nullopt;
}

// Copies the widgets as they stand, so it must run after salvarClick has put "0" into a blank
// `crt` or `cep`. On an insert, an address of 120 characters is kept up to its 100th.
PreRegistration Tcad_cliente_precadastro::enteredValues(bool inserting) const {
  PreRegistration r;
  r.cnpjcpf = cnpjcpf->text();
  // A new row gets its names trimmed and its address cut to the column's 100 characters.
  r.rs = inserting ? trimBlanks(nome->text()) : nome->text();
  r.fantasia = inserting ? trimBlanks(fantasia->text()) : fantasia->text();
  r.endereco = inserting ? endereco->text().left(100) : endereco->text();
  r.orgao = orgao->text();
  r.ufemissao = ufdoc->currentText();
  r.ie = ie->text();
  r.im = im->text();
  r.cnae = cnae->text();
  r.crt = crt->text();
  r.bairro = bairro->text();
  r.cep = cep->text();
  r.cidade = cidade->text();
  r.estado = uf->currentText();
  r.cmun = cmun->text();
  r.cpais = cpais->text();
  r.xpais = pais->text();
  r.contato = contato->text();
  r.email = email->text();
  r.tel = telefone->text();
  r.obs = obs->text();
  r.limite = readTypedNumber(limite->text());
  // Only the first character of the chosen entry is kept, so two crediário types starting with the
  // same character could not be told apart in the row.
  r.tipocrediario = tipocrediario->currentText().left(1);
  r.diavencimento = diavencimento->currentText();
  r.formapagamento = tipopag->currentText();
  r.responsavellegal = responsavellegal->text();
  r.rg = rg->text();
  r.cpf = cpf->text();
  r.justificativadecredito = justificativa->text();
  // Slot order is kept: the number in docs[i] lands in r.docs[i], which the linking loop in
  // salvarClick relies on.
  for (std::size_t i = 0; i < kSlots; ++i)
    r.docs[i] = readTypedInteger(docs[i]->text());
  r.usuario = windows().session().login.usuario;
  return r;
}

// Every refusal returns before anything is written and leaves the form open with its entries. The
// checks that need no database come first, then the mandatory documents, then the duplicate key.
void Tcad_cliente_precadastro::salvarClick() {
  if (const auto refusal = entryRefusal()) {
    ui().message(*refusal);
    return;
  }
  // The zeros go into the widgets themselves, so enteredValues picks them up and the user still
  // sees them if a later check refuses the save.
  if (blank(crt))
    crt->setText(QStringLiteral("0"));
  if (blank(cep))
    cep->setText(QStringLiteral("0"));
  const Db db = moduleDb();
  if (const auto missing = missingDocument(db)) {
    ui().message(*missing);
    return;
  }
  // The label's text is the form's mode: exactly "Novo" inserts, anything else updates. The
  // duplicate check belongs to inserting alone, because an update expects its CNPJ/CPF to be there
  // already.
  const bool inserting = status->text() == QStringLiteral("Novo");
  if (inserting && cnpjcpfInUse(db, cnpjcpf->text())) {
    ui().message(QStringLiteral("CNPJ/CPF já ultilizado por outro usuario "));
    return;
  }
  const PreRegistration row = enteredValues(inserting);
  {
    // The row and its log row land together, so a failure leaves neither behind.
    Transaction transaction(db);
    if (inserting)
      insertPreRegistration(db, row);
    else
      updatePreRegistration(db, row);
    // The log keeps the limit as typed, while the row holds the number read from it.
    writeClientLog(db, windows().session().login.usuario,
                   {row.cnpjcpf, inserting ? QStringLiteral("Cadastro Pre-cadstro") : QStringLiteral("Atualiza Pre-cadastro"),
                    QStringLiteral("Limite sugerido:") + limite->text() + QStringLiteral("  -  ") + situacao->text()});
    transaction.commit();
  }
  // The row exists now: saving again after a later failure updates it.
  status->setText(QStringLiteral("Alterar"));
  // Runs after the commit, so a failed mark does not undo the saved row. Numbers below 1 count as
  // no document: with 12, 0, 7, 0, 0, 3 in the first six slots, 12 and 7 are marked, and 3 is
  // passed over because it sits in slot 5.
  for (std::size_t slot = 0; slot < kLinkedSlots; ++slot)
    if (const int document = row.docs[slot]; document >= 1)
      markLinkedWithOneRetry(db, document);
  ui().message(QStringLiteral("Salvo com sucesso"));
  close();
}
