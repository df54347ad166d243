/*
 * Builds the document manager window, opens it for a new document and reloads its state at each
 * showing. The constructor creates the pages and then connects their fields; createDocument
 * numbers and prefills them before running the window modally. Showing it triggers FormShow, which
 * loads the approvers for the number in codigo, so that number must be set beforehand. Two widgets
 * carry state between the steps: the status text tells a new document from a stored one, and the
 * hidden flg tells createDocument whether a save was completed.
 */
#include "documents/cad_pattipoobjeto.h"

#include "documents/approver_grid.h"
#include "documents/document_manager_sql.h"
#include "documents/document_store.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "shared/core/config.h"
#include "shared/core/config_codes.h"
#include "shared/core/errors.h"
#include "shared/core/guarded.h"
#include "shared/core/input_rules.h"
#include "shared/core/module_db.h"
#include "shared/core/numbers.h"
#include "shared/core/permission_codes.h"
#include "shared/core/permissions.h"
#include "shared/core/text.h"
#include "shared/core/widgets.h"
#include "shared/domain/party_names.h"
#include "shared/ui/account_field.h"
#include "shared/ui/additional_fields/additional_fields_editor.h"
#include "shared/ui/form_controls.h"
#include "shared/ui/header_band.h"
#include "shared/ui/lookup/pesquisacentrodecusto.h"
#include "shared/ui/lookup/pesquisacliente.h"
#include "shared/ui/lookup/pesquisafornecedor.h"
#include "shared/ui/lookup/pesquisaplanodecontas.h"
#include "shared/ui/lookup/pesquisausu.h"
#include "shared/ui/lookup/pick.h"
#include "shared/ui/module_routes.h"
#include "shared/core/wait_panel.h"
#include "shared/ui/window_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {


QLabel* caption(QWidget* parent, const char* text) { return new QLabel(QString::fromUtf8(text), parent); }

// One line of a page: caption, field, the "..." button and the name behind the key.
void addRow(QGridLayout* grid, QWidget* page, const char* text, QWidget* field, QWidget* button = nullptr,
            QWidget* name = nullptr) {
  // Read once, before anything is added: placing the caption in this row raises rowCount, and the
  // field, button and name must land on the same line. An empty QGridLayout already counts one
  // row, so a page that starts with addRow begins at row 1.
  const int row = grid->rowCount();
  grid->addWidget(caption(page, text), row, 0);
  grid->addWidget(field, row, 1);
  if (button)
    grid->addWidget(button, row, 2);
  if (name)
    grid->addWidget(name, row, 3);
}

}  // namespace

Tcad_pattipoobjeto::Tcad_pattipoobjeto(QWidget* parent)
    : QDialog(parent), Image1(named<QLabel>(this, "Image1")), status(named<QLabel>(this, "status", QStringLiteral("Novo"))),
      codigo(named<QLabel>(this, "codigo")), flg(named<QCheckBox>(this, "flg")),
      salvar(named<QPushButton>(this, "salvar", QStringLiteral("&Salvar"))),
      BitBtn1(named<QPushButton>(this, "BitBtn1", QStringLiteral("&Voltar"))),
      Panel2(new WaitPanel(this, "Panel2", QStringLiteral("Aguarde enviando arquivo ..."))) {
  setObjectName(QStringLiteral("cad_pattipoobjeto"));
  setWindowTitle(QStringLiteral("Brentix -  Gerenciador de documentos   versão: 1.01.2"));
  maximise(this);
  // Never shown to the user: it only carries the result of the save from finish back to
  // createDocument.
  flg->hide();


  auto* pages = named<QTabWidget>(this, "PageControl1");
  pages->addTab(buildMainPage(), QStringLiteral("Principal"));
  campos = new AdditionalFieldsEditor(
      FieldOwner::Document,
      {"valor", "Button4", "DBGrid5", QStringLiteral("Não pode incluir Atributos antes de salvar")},
      [this]() -> std::optional<int> {
        // Asked when the editor needs the owner's id. While the status reads Novo the number is
        // only a proposal with no stored row behind it, so there is no id to attach fields to;
        // create changes the status once the row is inserted.
        if (status->text() == QStringLiteral("Novo"))
          return std::nullopt;
        return documentId();
      },
      pages);
  pages->addTab(campos, QStringLiteral("Campos adcionais"));
  pages->addTab(buildPaymentPage(), QStringLiteral("Solicitação de pagamento"));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(salvar);
  buttons->addWidget(BitBtn1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(headerBand(this, Image1, new QLabel(QStringLiteral(" Gerenciador de documentos  -"), this), status));
  layout->addWidget(pages, 1);
  layout->addLayout(buttons);
  withoutDefaultButtons(this);
  // Comes after both page builders, because it connects widgets that they create.
  connectFields();
}

QWidget* Tcad_pattipoobjeto::buildMainPage() {
  auto* page = new QWidget(this);
  descricao = upperEdit(page, "descricao", 250);
  showCharacters(descricao, 60);  // an order's document description reads whole
  Button1 = named<QPushButton>(page, "Button1", QStringLiteral("Arquivo"));
  arquivo = named<QLabel>(page, "arquivo");
  datdoc = datePicker(page, "datdoc");
  cliente = upperEdit(page, "cliente", 45);
  Button2 = named<QPushButton>(page, "Button2", QStringLiteral("..."));
  dcliente = named<QLabel>(page, "dcliente");
  Fornecedor = upperEdit(page, "Fornecedor", 300);
  Fornecedor->setToolTip(QStringLiteral("Informe o CNPJ do fornecedor para seleção ou deixe em branco para todos"));
  Button3 = named<QPushButton>(page, "Button3", QStringLiteral("..."));
  dfornecedor = named<QLabel>(page, "dfornecedor");
  planodeconta = upperEdit(page, "planodeconta", 45);
  Button6 = named<QPushButton>(page, "Button6", QStringLiteral("..."));
  dplanodecontas = named<QLabel>(page, "dplanodecontas");
  centrodecusto = upperEdit(page, "centrodecusto", 45);
  Button5 = named<QPushButton>(page, "Button5", QStringLiteral("..."));
  dcentrodecusto = named<QLabel>(page, "dcentrodecusto");
  obs = upperEdit(page, "obs", 255);

  auto* grid = new QGridLayout;
  addRow(grid, page, "Codigo", codigo);
  addRow(grid, page, "Descrição", descricao);
  addRow(grid, page, "Arquivo", arquivo, Button1);
  addRow(grid, page, "Data documento (Emissão/Criação)", datdoc);
  addRow(grid, page, "Cliente", cliente, Button2, dcliente);
  addRow(grid, page, "Fornecedor", Fornecedor, Button3, dfornecedor);
  addRow(grid, page, "Plano de contas", planodeconta, Button6, dplanodecontas);
  addRow(grid, page, "Centro de custo", centrodecusto, Button5, dcentrodecusto);
  addRow(grid, page, "Obs/objeto", obs);
  grid->setColumnStretch(3, 1);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(grid);
  layout->addStretch();
  return page;
}

QWidget* Tcad_pattipoobjeto::buildPaymentPage() {
  auto* page = new QWidget(this);
  Autorizacao = named<QCheckBox>(page, "Autorizacao", QStringLiteral("Requer autorização de pagamento"));
  usu = named<QLineEdit>(page, "usu");
  usu->setMaxLength(60);
  Button7 = named<QPushButton>(page, "Button7", QStringLiteral("..."));
  dusu = named<QLabel>(page, "dusu");
  Confirmar = named<QCheckBox>(page, "Confirmar", QStringLiteral("Confirmar solicitante"));
  numerodoc = upperEdit(page, "numerodoc", 45);
  datavencimento = datePicker(page, "datavencimento");
  valordoc = upperEdit(page, "valordoc", 45);
  digitsAndComma(valordoc);
  tipopag = dropDown(page, "tipopag",
                     {QStringLiteral("Boleto"), QStringLiteral("Depósito"), QStringLiteral("Dinheiro"),
                      QStringLiteral("Cheque")});
  beneficiario = upperEdit(page, "beneficiario", 100);
  bbanco = upperEdit(page, "bbanco", 45);
  agencia = upperEdit(page, "agencia", 45);
  conta = upperEdit(page, "conta", 45);
  justificativa = upperEdit(page, "justificativa", 255);
  // DBGrid1 holds the first approval level and DBGrid2 the second. FormShow fills them and create
  // stores their marked logins as NIVEL1 and NIVEL2, so swapping the two would swap the levels.
  DBGrid1 = named<ApproverGrid>(page, "DBGrid1");
  DBGrid2 = named<ApproverGrid>(page, "DBGrid2");

  auto* grid = new QGridLayout;
  grid->addWidget(Autorizacao, 0, 0, 1, 2);
  addRow(grid, page, "Usuario requerente", usu, Button7, dusu);
  // Takes a row of its own in the field column, under the requester. addRow reads rowCount afresh,
  // so the lines after it move down by themselves.
  grid->addWidget(Confirmar, grid->rowCount(), 1);
  addRow(grid, page, "Numero documento", numerodoc);
  addRow(grid, page, "Data vencimento", datavencimento);
  addRow(grid, page, "Valor doc", valordoc);
  addRow(grid, page, "Tipo", tipopag);
  addRow(grid, page, "Beneficiario", beneficiario);
  addRow(grid, page, "Banco", bbanco);
  addRow(grid, page, "Agencia", agencia);
  addRow(grid, page, "Conta", conta);
  addRow(grid, page, "Descrição / justificativa", justificativa);
  grid->setColumnStretch(3, 1);
  auto* approvers = new QGridLayout;
  approvers->addWidget(caption(page, "Aprovadores nivel 1"), 0, 0);
  approvers->addWidget(caption(page, "Aprovadores nivel 2"), 0, 1);
  approvers->addWidget(DBGrid1, 1, 0);
  approvers->addWidget(DBGrid2, 1, 1);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(grid);
  layout->addLayout(approvers, 1);
  return page;
}

void Tcad_pattipoobjeto::connectFields() {
  // textChanged also fires for text set by code, so the name follows a preset or a picked client
  // as well as typing. The label is more than decoration: savingAllowed takes an empty dcliente as
  // no client given, and treats dfornecedor the same way.
  on(cliente, &QLineEdit::textChanged, this, [](Tcad_pattipoobjeto* w) {
    w->dcliente->setText(describedOrEmpty([w](const Db& db) { return registeredClientName(db, w->cliente->text()); }));
  });
  on(Fornecedor, &QLineEdit::textChanged, this, [](Tcad_pattipoobjeto* w) {
    w->dfornecedor->setText(describedOrEmpty([w](const Db& db) { return supplierName(db, w->Fornecedor->text()); }));
  });
  // The requester's name label feeds the payment request check, which is told whether dusu has
  // text and not what was typed in usu.
  on(usu, &QLineEdit::textChanged, this, [](Tcad_pattipoobjeto* w) {
    w->dusu->setText(describedOrEmpty([w](const Db& db) { return userName(db, w->usu->text()); }));
  });
  // savingAllowed refuses a save while either of these two name labels is empty, so a code without
  // a description does not get through.
  showPostingAccount(planodeconta, dplanodecontas, AccountTable::ChartOfAccounts);
  showPostingAccount(centrodecusto, dcentrodecusto, AccountTable::CostCentre);
  // Leaving a code writes it back normalised.
  for (QLineEdit* code : {planodeconta, centrodecusto})
    QObject::connect(code, &QLineEdit::editingFinished, this, [code] { code->setText(padDottedCode(code->text())); });
  on(Button1, &QPushButton::clicked, this, &Tcad_pattipoobjeto::Button1Click);
  on(Button2, &QPushButton::clicked, this, [](Tcad_pattipoobjeto* w) { pickInto(windows().get<TPesquisacliente>(), *w->cliente); });
  on(Button3, &QPushButton::clicked, this,
     [](Tcad_pattipoobjeto* w) { pickInto(windows().get<TPesquisafornecedor>(), *w->Fornecedor); });
  on(Button5, &QPushButton::clicked, this, [](Tcad_pattipoobjeto* w) {
    TPesquisacentrodecusto& lookup = windows().get<TPesquisacentrodecusto>();
    lookup.tipo->setText(QStringLiteral("D"));
    pickInto(lookup, *w->centrodecusto);
  });
  on(Button6, &QPushButton::clicked, this, [](Tcad_pattipoobjeto* w) {
    TPesquisaplanodecontas& lookup = windows().get<TPesquisaplanodecontas>();
    lookup.tipo->setText(QStringLiteral("D"));
    pickInto(lookup, *w->planodeconta);
  });
  on(Button7, &QPushButton::clicked, this, [](Tcad_pattipoobjeto* w) { pickInto(windows().get<TPesquisausu>(), *w->usu); });
  on(salvar, &QPushButton::clicked, this, &Tcad_pattipoobjeto::salvarClick);
  on(BitBtn1, &QPushButton::clicked, this, &QDialog::close);
}

// Returns nullopt without opening the window when the login lacks the permission. Otherwise it
// fills the fields, blocks in showModal until the window closes, and then reads the outcome from
// flg.
std::optional<int> Tcad_pattipoobjeto::createDocument(const NewDocumentPreset& preset) {
  if (!hasPermission(windows().session().login.permi, permission::kNewDocument)) {
    ui().message(kNoPermission);
    return std::nullopt;
  }
  const Db db = moduleDb();
  // No document row is written until the save, so another user may store this number in the
  // meantime. create checks for that and puts a new number here.
  codigo->setText(nextDocumentNumber(db));
  // Sends salvarClick down the create path. It has to be set on each call, since the reused window
  // still reads Alterar after a previous save.
  status->setText(QStringLiteral("Novo"));
  descricao->setText(preset.descricao);
  arquivo->clear();
  obs->clear();
  cliente->setText(preset.cliente);
  Fornecedor->setText(preset.fornecedor);
  centrodecusto->setText(readConfig(db, config::kNewDocumentCostCentre));
  planodeconta->setText(readConfig(db, config::kNewDocumentAccount));
  // The parties come from the caller and the accounts from the configuration, so the user may not
  // change them here. Disabling both Button2 and Button3 also switches off the client-or-supplier
  // check in savingAllowed, so a preset that names neither party does not block the save.
  for (QWidget* locked : std::initializer_list<QWidget*>{cliente, Fornecedor, centrodecusto, planodeconta, Button2,
                                                         Button3, Button5, Button6})
    locked->setEnabled(false);
  datdoc->setDate(currentClock().now().date());
  // The window is reused: a new document must not inherit the last one's payment request.
  Autorizacao->setChecked(false);
  for (QLineEdit* field : {usu, numerodoc, valordoc, beneficiario, bbanco, agencia, conta, justificativa})
    field->clear();
  tipopag->setCurrentIndex(0);
  datavencimento->setDate(currentClock().now().date());
  ui().showModal(*this);
  // Read only after the modal window has closed. FormShow cleared flg on opening and finish sets
  // it, so leaving with Voltar before a completed save gives nullopt. The id is taken from codigo
  // at this point and not from the number first proposed, because create may have replaced it.
  return flg->isChecked() ? std::optional<int>(documentId()) : std::nullopt;
}

void Tcad_pattipoobjeto::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for instance when a minimised window is
  // restored. Reloading on those would discard the approver marks and the Confirmar tick the user
  // has already made.
  if (!event->spontaneous())
    guarded([this] { FormShow(); });
}

// Resets what belongs to one showing and reloads what depends on the database. It runs inside
// showModal, after createDocument has filled the fields, so anything set here overrides the
// preset.
void Tcad_pattipoobjeto::FormShow() {
  loadHeaderPicture(Image1);
  Panel2->startAnimation();
  const Db db = moduleDb();
  campos->reload();
  // Must be cleared before the user can act, otherwise a success from the previous showing would
  // be reported for a document that was not saved.
  flg->setChecked(false);
  Confirmar->setChecked(false);
  // The marks come from the designations stored under the current number and level. Refilling
  // replaces the rows, so clicks not yet saved are lost.
  DBGrid2->setCandidates(approverCandidates(db, permission::kSecondLevelApprover, QStringLiteral("NIVEL2"), documentId()));
  DBGrid1->setCandidates(approverCandidates(db, permission::kFirstLevelApprover, QStringLiteral("NIVEL1"), documentId()));
  // The two amounts are passed to the payment request check in savingAllowed. Reading them at each
  // showing lets a changed setting take effect the next time the window opens.
  lim2 = readTypedNumber(readConfig(db, config::kSecondApprovalAmount));
  lim3 = readTypedNumber(readConfig(db, config::kThirdApprovalAmount));
}

// Blanks around the number are ignored, so " 42 " gives 42; empty or unreadable text gives 0, as
// toInt reports no error here.
int Tcad_pattipoobjeto::documentId() const { return codigo->text().trimmed().toInt(); }

// The label keeps the full path that the save uploads. Empty text means no file: the save then
// skips the upload, and an update leaves the stored extension as it is.
void Tcad_pattipoobjeto::Button1Click() {
  arquivo->clear();
  arquivo->setText(ui().openFileName(QString(), QString()));
}
