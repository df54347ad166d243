/*
 * Lists client pre-registrations in a grid and takes the selected one through its approval stages
 * until it becomes a client. Each action starts from the row under the grid's cursor, asks the
 * permission or stage rules where they apply, writes the change with a log entry and then reloads
 * the list through atualizarClick. That reload also selects the first row and repaints the four
 * stage shapes, so grid and shapes stay in step. Creating and editing are handed to the modal form
 * Tcad_cliente_precadastro, and the list is reloaded once it closes.
 */
#include "clients/cliente_precadastro.h"

#include "clients/autolimite.h"
#include "clients/cad_cliente_precadastro.h"
#include "clients/complementocli.h"
#include "clients/pre_registration_rules.h"
#include "clients/pre_registration_sql.h"
#include "platform/ui.h"
#include "shared/core/field_text.h"
#include "shared/core/guarded.h"
#include "shared/core/module_db.h"
#include "shared/core/numbers.h"
#include "shared/core/permission_codes.h"
#include "shared/core/permissions.h"
#include "shared/core/transaction.h"
#include "shared/core/widgets.h"
#include "shared/domain/log_writer.h"
#include "shared/ui/data_grid.h"
#include "shared/ui/formatted_query_model.h"
#include "shared/ui/scroll_page.h"
#include "shared/ui/window_registry.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QColor kReached(0, 128, 0);
const QColor kNotReached(Qt::white);

// The groups of a ribbon page scroll sideways on a screen too narrow for them.
QWidget* ribbonPage(QTabWidget* ribbon, const QString& title) {
  auto* scroller = new ScrollPage(ribbon);
  // The page's layout starts with a single stretch, which pushes the groups to the left and which
  // ribbonGroup expects to find as the last item.
  QWidget* groups = scroller->widget();
  (new QHBoxLayout(groups))->addStretch();
  ribbon->addTab(scroller, title);
  return groups;
}

// The page must come from ribbonPage, since the cast of its layout is unchecked. The first group
// finds one item, the stretch, and goes in at index 0; the second finds two and goes in at 1, so
// groups appear in the order of the calls.
QGroupBox* ribbonGroup(QWidget* page, const QString& title) {
  auto* box = new QGroupBox(title, page);
  auto* row = static_cast<QHBoxLayout*>(page->layout());
  row->insertWidget(row->count() - 1, box);  // before the closing stretch
  return box;
}

QFrame* stageShape(QWidget* parent, const char* name) {
  auto* shape = named<QFrame>(parent, name);
  shape->setFixedSize(22, 22);
  shape->setFrameShape(QFrame::Box);
  // Without this the frame would not fill itself with its palette's Window colour, and the colour
  // set by paint would not show.
  shape->setAutoFillBackground(true);
  return shape;
}

QFrame* joiningLine(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setMinimumWidth(24);
  return line;
}

// The palette is copied, changed and set again, because the widget hands out its own palette as
// read-only. Only the Window colour differs afterwards.
void paint(QFrame* shape, bool reached) {
  QPalette colours = shape->palette();
  colours.setColor(QPalette::Window, reached ? kReached : kNotReached);
  shape->setPalette(colours);
}

QString text(const QSqlRecord& row, const char* column) { return fieldText(row.value(QString::fromLatin1(column))); }

const Session& session() { return windows().session(); }

}  // namespace

// The caption, ribbon, grid, `voltar` and model are created in the initialiser list, while the
// other buttons and the stage shapes get their values in buildRibbon. No rows are loaded here;
// that waits for the first show.
Tcliente_precadastro::Tcliente_precadastro(QWidget* parent)
    : QDialog(parent),
      ribbonCaption(named<QLabel>(this, "ribbonCaption", QStringLiteral("Cliente Pré - Cadastro"))),
      ribbon(named<QTabWidget>(this, "ribbon")), DBGrid1(named<DataGrid>(this, "DBGrid1")),
      voltar(named<QPushButton>(this, "voltar", QStringLiteral("&Voltar"))),
      selecao(named<FormattedQueryModel>(
          this, "selecao", [](const QString&, const QVariant& value) { return fieldText(value); })) {
  setObjectName(QStringLiteral("cliente_precadastro"));
  setWindowTitle(QStringLiteral("Cliente pré cadastro"));
  maximise(this);
  // Must come before the connections below, since `atualizar`, `Novo` and the other ribbon buttons
  // point nowhere until it has run. It needs `selecao` in turn, because it ends by painting the
  // stages, which asks the model for its row count.
  buildRibbon();

  QFont bold = ribbonCaption->font();
  bold.setBold(true);
  ribbonCaption->setFont(bold);
  DBGrid1->setModel(selecao);

  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(voltar);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ribbonCaption);
  layout->addWidget(ribbon);
  layout->addWidget(DBGrid1, 1);
  layout->addLayout(bottom);
  withoutDefaultButtons(this);

  on(atualizar, &QPushButton::clicked, this, &Tcliente_precadastro::atualizarClick);
  on(DBGrid1, &DataGrid::clicked, this, &Tcliente_precadastro::DBGrid1CellClick);
  on(DBGrid1, &DataGrid::keyPressed, this, &Tcliente_precadastro::DBGrid1KeyPress);
  on(Novo, &QPushButton::clicked, this, &Tcliente_precadastro::NovoClick);
  on(Editar, &QPushButton::clicked, this, &Tcliente_precadastro::EditarClick);
  on(excluir, &QPushButton::clicked, this, &Tcliente_precadastro::excluirClick);
  on(BitBtn3, &QPushButton::clicked, this, &Tcliente_precadastro::BitBtn3Click);
  on(BitBtn2, &QPushButton::clicked, this, &Tcliente_precadastro::BitBtn2Click);
  on(BitBtn1, &QPushButton::clicked, this, &Tcliente_precadastro::BitBtn1Click);
  on(voltar, &QPushButton::clicked, this, &Tcliente_precadastro::voltarClick);
}

void Tcliente_precadastro::buildRibbon() {
  QWidget* basicoPage = ribbonPage(ribbon, QStringLiteral("Basico"));
  QGroupBox* basico = ribbonGroup(basicoPage, QStringLiteral("Basico"));
  Cadastrados = named<QRadioButton>(basico, "Cadastrados", QStringLiteral("Cadastrados"));
  Pre_Cadastro = named<QRadioButton>(basico, "Pre_Cadastro", QStringLiteral("Pré Cadastro"));
  // Makes the first load list the pending pre-registrations. The two radio buttons exclude each
  // other because they share the group box as parent.
  Pre_Cadastro->setChecked(true);
  auto* choice = new QVBoxLayout(basico);
  choice->addWidget(Cadastrados);
  choice->addWidget(Pre_Cadastro);
  QGroupBox* acao = ribbonGroup(basicoPage, QStringLiteral("Ação"));
  atualizar = named<QPushButton>(acao, "atualizar", QStringLiteral("&Atualizar"));
  (new QVBoxLayout(acao))->addWidget(atualizar);

  QWidget* acaoPage = ribbonPage(ribbon, QStringLiteral("Ação"));
  QGroupBox* rows = ribbonGroup(acaoPage, QStringLiteral("Basico"));
  Novo = named<QPushButton>(rows, "Novo", QStringLiteral("&Novo"));
  Editar = named<QPushButton>(rows, "Editar", QStringLiteral("&Editar"));
  Editar->setToolTip(QStringLiteral("Editar fornecedor"));
  excluir = named<QPushButton>(rows, "excluir", QStringLiteral("E&xcluir"));
  auto* rowButtons = new QVBoxLayout(rows);
  for (QPushButton* button : {Novo, Editar, excluir})
    rowButtons->addWidget(button);

  QGroupBox* approval = ribbonGroup(acaoPage, QStringLiteral("Aprovação de Pré-cadastro"));
  spre = stageShape(approval, "spre");
  sdoc = stageShape(approval, "sdoc");
  slimite = stageShape(approval, "slimite");
  scad = stageShape(approval, "scad");
  BitBtn3 = named<QPushButton>(approval, "BitBtn3", QStringLiteral("Documentação"));
  BitBtn2 = named<QPushButton>(approval, "BitBtn2", QStringLiteral("Limite autorizado"));
  BitBtn1 = named<QPushButton>(approval, "BitBtn1", QStringLiteral("Cadastrar"));
  // The shapes in a row joined by lines, each above what reaches it.
  auto* stages = new QGridLayout(approval);
  // Each pair holds a shape and the widget placed under it. The first stage has a plain label,
  // because no button on this page reaches it.
  const std::pair<QFrame*, QWidget*> columns[] = {
      {spre, new QLabel(QStringLiteral("Pre-cadastro"), approval)}, {sdoc, BitBtn3}, {slimite, BitBtn2}, {scad, BitBtn1}};
  int column = 0;
  for (const auto& [shape, below] : columns) {
    // A line takes a column of its own before every shape but the first, so the shapes and their
    // captions stand in columns 0, 2, 4 and 6 and the lines in 1, 3 and 5.
    if (column > 0)
      stages->addWidget(joiningLine(approval), 0, column++);
    stages->addWidget(shape, 0, column, Qt::AlignHCenter);
    stages->addWidget(below, 1, column++, Qt::AlignHCenter);
  }
  // Gives the shapes their colours before any list is loaded.
  paintStages(std::nullopt, false);
  ribbon->setCurrentIndex(1);
}

// A spontaneous event comes from the window system, for example when a minimised window is
// restored. Skipping it keeps the list and the user's selected row as they were; only a show made
// by the program reloads.
void Tcliente_precadastro::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous())
    guarded([this] { FormShow(); });
}

// Returns to the "Ação" page on each opening, whichever page was in front when the dialog was last
// closed.
void Tcliente_precadastro::FormShow() {
  ribbon->setCurrentIndex(1);
  atualizarClick();
}

void Tcliente_precadastro::loggeral(const QString& documento, const QString& tipo, const QString&,
                                    const QString& descricao) {
  writeClientLog(moduleDb(), session().login.usuario, {documento, tipo, descricao});
}

// A representative sees only what he entered himself.
void Tcliente_precadastro::atualizarClick() {
  selecao->clear();
  // A restricted session passes its own login as the filter, an unrestricted one passes none. The
  // radio button is read at this moment, so switching it has no effect until the list is next
  // reloaded.
  const std::optional<QString> enteredBy =
      session().restricted() ? std::optional<QString>(session().login.usuario) : std::nullopt;
  SqlQuery list = preRegistrationList(moduleDb(), Cadastrados->isChecked(), enteredBy);
  list.exec();
  // The result is moved into the model, so `list` must not be read after this line.
  selecao->setQuery(std::move(list.result()));
  DBGrid1->resizeColumnsToContents();  // every value of a row can be read
  // Selecting the first row gives the action buttons a row to work on straight away. It also means
  // that the earlier selection is not kept across a reload.
  if (selecao->rowCount() > 0)
    DBGrid1->setCurrentIndex(selecao->index(0, 0));
  paintStages(currentRow(), false);
}

// Returns a copy of the record as last loaded, so a handler can still read its columns after the
// row has been deleted from the database. With no valid cursor it returns nothing, and the
// handlers then end without a message.
std::optional<QSqlRecord> Tcliente_precadastro::currentRow() const {
  const QModelIndex current = DBGrid1->currentIndex();
  if (!current.isValid())
    return std::nullopt;
  return selecao->record(current.row());
}

// Turns the row into its stage and leaves it to stageLights to decide which shapes are lit. That
// function also learns whether the list has rows and whether a key press caused the repaint, so
// the mouse and keyboard handlers must pass the right flag.
void Tcliente_precadastro::paintStages(const std::optional<QSqlRecord>& row, bool keyPress) {
  std::optional<PreRegistrationStage> stage;
  if (row)
    stage = PreRegistrationStage::of(*row);
  const StageLights lights = stageLights(stage, selecao->rowCount() > 0, keyPress);
  paint(spre, lights.pre);
  paint(sdoc, lights.doc);
  paint(slimite, lights.limit);
  paint(scad, lights.registered);
}

// Uses the clicked index rather than the grid's cursor, so the shapes follow the row that was
// clicked.
void Tcliente_precadastro::DBGrid1CellClick(const QModelIndex& index) {
  paintStages(index.isValid() ? std::optional<QSqlRecord>(selecao->record(index.row())) : std::nullopt, false);
}

void Tcliente_precadastro::DBGrid1KeyPress() { paintStages(currentRow(), true); }

// Returns a key found neither among the clients nor among the pre-registrations, or nothing when
// the dialog is left with `flg` unchecked or the user declines another try. Clients are looked up
// first, so a key present in both places gives the client message. Answering yes shows the same
// dialog again.
std::optional<QString> Tcliente_precadastro::askNewClientKey() {
  TComplementocli& dialog = windows().get<TComplementocli>();
  for (;;) {
    ui().showModal(dialog);
    if (!dialog.flg->isChecked())
      return std::nullopt;
    const QString key = dialog.login->text();
    const Db db = moduleDb();
    QString question;
    if (clientExists(db, key))
      question = QStringLiteral("CNPJ/CPF já existe no cadastro de cliente, deseja tentar outro?");
    else if (preRegistrationExists(db, key))
      question = QStringLiteral("CNPJ/CPF já existe no pré-cadastro de cliente, deseja tentar outro?");
    else
      return key;
    if (!ui().question(question, QStringLiteral("Pergunta")))
      return std::nullopt;
  }
}

// The permission for foreign clients can be tested only once the key is known, because the key
// itself tells whether the client is foreign. A refusal ends the action without going back to the
// key dialog.
void Tcliente_precadastro::NovoClick() {
  const std::optional<QString> key = askNewClientKey();
  if (!key)
    return;
  if (isForeignClientCode(*key) && !hasPermission(session().login.permi, permission::kForeignClient)) {
    ui().message(QStringLiteral("Você não tem Permissão, Cliente internacional !"));
    return;
  }
  windows().get<Tcad_cliente_precadastro>().openNew(*key);
  // openNew returns when the modal form closes, so the reload sees a saved row. It also runs when
  // nothing was saved.
  atualizarClick();
}

// The form is filled from the record as last loaded into the grid. The reload afterwards shows
// what was saved and moves the cursor back to the first row.
void Tcliente_precadastro::EditarClick() {
  const std::optional<QSqlRecord> row = currentRow();
  if (!row)
    return;
  windows().get<Tcad_cliente_precadastro>().openForEdit(*row);
  atualizarClick();
}

// The permission is tested before the question, so a user without it is never asked to confirm.
// Declining the question leaves the row alone and writes no log.
void Tcliente_precadastro::excluirClick() {
  const std::optional<QSqlRecord> row = currentRow();
  if (!row)
    return;
  if (!hasPermission(session().login.permi, permission::kDeletePreRegistration)) {
    ui().message(kNoPermission);
    return;
  }
  const QString cnpjcpf = text(*row, "cnpjcpf");
  if (!ui().question(QStringLiteral("Deseja excluir o cliente\r") + cnpjcpf + QStringLiteral(" - ") + text(*row, "fantasia"),
                     QStringLiteral("Excluir")))
    return;
  const Db db = moduleDb();
  // Deletes by CNPJ/CPF. The log entry that follows takes the name from the copied record, which
  // outlives the database row.
  deletePreRegistration(db, cnpjcpf);
  writeGeneralLog(db, session().login.usuario,
                  {QStringLiteral(" Excluir -> ") + cnpjcpf + QStringLiteral("  ") + text(*row, "rs"),
                   session().login.base, QStringLiteral("Cadastro de cliente pre cadastro")});
  ui().message(QStringLiteral("Excluido com Sucesso!!"));
  atualizarClick();
}

// Refusal, question, mark, log, reload: nothing is written until approvalRefusal returns no text
// and the user has confirmed. The refusal depends on both the row's stage and the user's
// permissions.
void Tcliente_precadastro::BitBtn3Click() {
  const std::optional<QSqlRecord> row = currentRow();
  if (!row)
    return;
  if (const auto refusal = approvalRefusal(ApprovalStage::Documentation, PreRegistrationStage::of(*row),
                                           session().login.permi)) {
    ui().message(*refusal);
    return;
  }
  const QString cnpjcpf = text(*row, "cnpjcpf");
  if (!ui().question(QStringLiteral("Deseja validar Documentos do cadastro ? \r") + cnpjcpf + QStringLiteral("  -  ") +
                         text(*row, "rs"),
                     QString()))
    return;
  markDocumentationValidated(moduleDb(), cnpjcpf);
  loggeral(cnpjcpf, QStringLiteral("Documentos Autorizado"), session().login.usuario, QString());
  atualizarClick();
}

// Follows the same pattern as the documentation stage, except that a dialog asking for the amount
// replaces the yes/no question.
void Tcliente_precadastro::BitBtn2Click() {
  const std::optional<QSqlRecord> row = currentRow();
  if (!row)
    return;
  if (const auto refusal =
          approvalRefusal(ApprovalStage::Limit, PreRegistrationStage::of(*row), session().login.permi)) {
    ui().message(*refusal);
    return;
  }
  TAutolimite& dialog = windows().get<TAutolimite>();
  // The dialog object is fetched from the window registry, so all three fields are filled before
  // each showing; otherwise they could still hold another client's values.
  dialog.limitesoli->setText(formatMoney(row->value(QStringLiteral("limite")).toDouble()));
  dialog.LImiteauto->setText(text(*row, "limiteauto"));
  dialog.justificativa->setText(text(*row, "justificativadecredito"));
  ui().showModal(dialog);
  // An unchecked `flg` after the dialog closes means the limit was not confirmed, so neither the
  // limit nor the log is written.
  if (!dialog.flg->isChecked())
    return;
  const QString cnpjcpf = text(*row, "cnpjcpf");
  // The text is read once and used twice: parsed to a number for the row, and as typed for the
  // log.
  const QString authorised = dialog.LImiteauto->text();
  setAuthorisedLimit(moduleDb(), cnpjcpf, parseNumber(authorised));
  loggeral(cnpjcpf, QStringLiteral("Limite Autorizado"), session().login.usuario,
           QStringLiteral("Limite auto: ") + authorised);
  atualizarClick();
}

// The client, its representative's link and the pre-registration's new status are written
// together or not at all: a client without the link would stay invisible to the
// representative, and a registered pre-registration without its client would be lost.
void Tcliente_precadastro::BitBtn1Click() {
  const std::optional<QSqlRecord> row = currentRow();
  if (!row)
    return;
  if (const auto refusal =
          approvalRefusal(ApprovalStage::Registration, PreRegistrationStage::of(*row), session().login.permi)) {
    ui().message(*refusal);
    return;
  }
  const Db db = moduleDb();
  const QString cnpjcpf = text(*row, "cnpjcpf");
  // When the client is already there, only the pre-registration's status is brought up to date. No
  // client, representative link or log row is written on this path, and the transaction below is
  // never opened.
  if (clientExists(db, cnpjcpf)) {
    ui().message(QStringLiteral("CNPJ/CPF já cadastrado "));
    markRegistered(db, cnpjcpf);
    atualizarClick();
    return;
  }
  // This is the user stored in the pre-registration, not the one pressing the button. The new
  // client is linked to him, while the log rows name the session user.
  const QString representative = text(*row, "usuario");
  // Opened only after the refusals and the existing-client path have returned. An exception in any
  // step from here on skips both the commit and the reload.
  Transaction transaction(db);
  insertClientFrom(db, *row);
  markRegistered(db, cnpjcpf);
  loggeral(cnpjcpf, QStringLiteral("Cadastro Pre-cadstro > Cadastro"), session().login.usuario,
           QStringLiteral("Cadastro"));
  linkRepresentativeToClient(db, representative, cnpjcpf);
  writeGeneralLog(db, session().login.usuario,
                  {QStringLiteral(" incluir auto pre cadastro-> ") + representative + QStringLiteral(" > ") + cnpjcpf,
                   session().login.base, QStringLiteral("liga fornecedor>cliente"),
                   QStringLiteral("yyyy/MM/dd HH:mm:ss")});
  // The commit comes before the reload, so the list is read again with the registration complete.
  transaction.commit();
  atualizarClick();
}

void Tcliente_precadastro::voltarClick() { close(); }
