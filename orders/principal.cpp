/*
 * Runs the order list window, from opening the module's database connection to handing the listed
 * order to other windows, reports and status actions. Showing the window starts a fixed sequence:
 * connect, check, restrict, cancel stale orders, then query. Each query builds a filter from the
 * ribbon's widgets and replaces the result held in the grade model, which the grid displays. Most
 * buttons read the order from the grid's current row, so they work on values as old as the last
 * query. The global session supplies the login and the representative's restriction, and the
 * connection is shared by its name.
 */
#include "orders/principal.h"

#include "orders/cadastro.h"
#include "orders/commission_opening.h"
#include "orders/mais.h"
#include "orders/order_commission.h"
#include "orders/order_form_sql.h"
#include "orders/order_list_delegate.h"
#include "orders/order_list_result.h"
#include "orders/order_list_rules.h"
#include "orders/order_list_sql.h"
#include "orders/order_workflow.h"
#include "orders/parcelas.h"
#include "orders/produtos.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "shared/core/client_library_check.h"
#include "shared/core/config.h"
#include "shared/core/config_codes.h"
#include "shared/core/errors.h"
#include "shared/core/guarded.h"
#include "shared/core/module_db.h"
#include "shared/core/numbers.h"
#include "shared/core/permission_codes.h"
#include "shared/core/permissions.h"
#include "shared/core/session_settings.h"
#include "shared/core/spreadsheet_export.h"
#include "shared/core/text.h"
#include "shared/core/tls_settings.h"
#include "shared/core/widgets.h"
#include "shared/domain/log_writer.h"
#include "shared/domain/party_names.h"
#include "shared/ui/data_grid.h"
#include "shared/ui/grid_layout.h"
#include "shared/ui/log/log.h"
#include "shared/ui/lookup/pesquisacliente.h"
#include "shared/ui/lookup/pesquisafornecedor.h"
#include "shared/ui/lookup/pick.h"
#include "shared/ui/module_routes.h"
#include "shared/ui/window_registry.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QStyledItemDelegate>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kStartMessageMs = 15000;
const QString kLayoutFile = QStringLiteral("pedidovenda.cfg");

// The suite names database drivers as its original platform did.
QString qtDriverFor(const QString& banco) {
  // The comparison ignores case, so "mysql" works too. Other names give an empty driver name, for
  // which Qt creates an invalid connection, and openConnection then answers false.
  return banco.compare(QStringLiteral("MySQL"), Qt::CaseInsensitive) == 0 ? QStringLiteral("QMYSQL") : QString();
}

// The path depends on the working directory at the time of the call. Saving, applying and removing
// the layout all go through here, so they agree on the file as long as that directory stays the
// same.
QString layoutPath() { return QDir::current().filePath(kLayoutFile); }

// A legend square with its label.
QWidget* legend(QWidget* parent, const QColor& color, const QString& text) {
  auto* item = new QWidget(parent);
  auto* layout = new QHBoxLayout(item);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* square = new QLabel(item);
  square->setFixedSize(12, 12);
  square->setStyleSheet(QStringLiteral("background: %1; border: 1px solid gray;").arg(color.name()));
  layout->addWidget(square);
  layout->addWidget(new QLabel(text, item));
  return item;
}

// A number filter as typed: empty filters nothing; anything but digits is refused before
// any query runs.
std::optional<qint64> typedNumber(const QString& text, const QString& caption) {
  // Trimming comes before the test for empty, so a field holding only blanks filters nothing
  // instead of being refused.
  const QString typed = trimBlanks(text);
  if (typed.isEmpty())
    return std::nullopt;
  if (const auto number = wholeNumber(typed))
    return number;
  throw AppError(QStringLiteral("%1 deve ter só algarismos: \"%2\" não é um número.").arg(caption, typed));
}

}  // namespace

// The widgets in the initialiser list exist before the body runs, so buildLayout can place them
// and give the grid its model. The signals are connected last, so values set while the window is
// being built do not reach the slots connected here.
TPrincipal::TPrincipal(QWidget* parent)
    : QDialog(parent),
      ribbon(named<QTabWidget>(this, "ribbon")),
      DBGrid1(named<DataGrid>(this, "DBGrid1")),
      voltar(named<QPushButton>(this, "voltar", QStringLiteral("&Voltar"))),
      Timer1(named<QTimer>(this, "Timer1")),
      grade(named<QSqlQueryModel>(this, "grade")) {
  setObjectName(QStringLiteral("Principal"));
  setWindowTitle(QStringLiteral("Brentix  -  Pedido versão: 2.0.2"));
  maximise(this);
  buildRibbon();
  buildLayout();
  // Fires once, half a second after it is started, and closes the window through Timer1Timer. The
  // start-up paths that give up are what start it.
  Timer1->setInterval(500);
  Timer1->setSingleShot(true);

  withoutDefaultButtons(this);

  on(Timer1, &QTimer::timeout, this, &TPrincipal::Timer1Timer);
  on(atualizar, &QPushButton::clicked, this, &TPrincipal::atualizarClick);
  on(fornecedor, &QLineEdit::textChanged, this, &TPrincipal::fornecedorChange);
  for (QLineEdit* edit : {cliente, numped, Nota})
    on(edit, &QLineEdit::textChanged, this, &TPrincipal::clienteChange);
  on(Button1, &QPushButton::clicked, this, &TPrincipal::Button1Click);
  on(Button2, &QPushButton::clicked, this, &TPrincipal::Button2Click);
  on(Button5, &QPushButton::clicked, this, &TPrincipal::Button5Click);
  on(Button6, &QPushButton::clicked, this, &TPrincipal::Button6Click);
  on(BitBtn9, &QPushButton::clicked, this, &TPrincipal::BitBtn9Click);
  on(BitBtn10, &QPushButton::clicked, this, &TPrincipal::BitBtn10Click);
  on(BitBtn11, &QPushButton::clicked, this, &TPrincipal::BitBtn11Click);
  on(BitBtn5, &QPushButton::clicked, this, &TPrincipal::BitBtn5Click);
  on(BitBtn18, &QPushButton::clicked, this, &TPrincipal::BitBtn18Click);
  on(BitBtn8, &QPushButton::clicked, this, &TPrincipal::BitBtn8Click);
  on(BitBtn1, &QPushButton::clicked, this, &TPrincipal::BitBtn1Click);
  on(BitBtn14, &QPushButton::clicked, this, &TPrincipal::BitBtn14Click);
  on(BitBtn4, &QPushButton::clicked, this, &TPrincipal::BitBtn4Click);
  on(BitBtn16, &QPushButton::clicked, this, &TPrincipal::BitBtn16Click);
  on(BitBtn24, &QPushButton::clicked, this, &TPrincipal::BitBtn24Click);
  on(BitBtn19, &QPushButton::clicked, this, &TPrincipal::BitBtn19Click);
  on(BitBtn20, &QPushButton::clicked, this, &TPrincipal::BitBtn20Click);
  on(BitBtn21, &QPushButton::clicked, this, &TPrincipal::BitBtn21Click);
  on(BitBtn22, &QPushButton::clicked, this, &TPrincipal::BitBtn22Click);
  on(BitBtn15, &QPushButton::clicked, this, &TPrincipal::BitBtn15Click);
  on(Novo, &QPushButton::clicked, this, &TPrincipal::NovoClick);
  on(Editar, &QPushButton::clicked, this, &TPrincipal::EditarClick);
  on(DBGrid1, &DataGrid::doubleClicked, this, &TPrincipal::DBGrid1DblClick);
  on(excluir, &QPushButton::clicked, this, &TPrincipal::excluirClick);
  on(BitBtn7, &QPushButton::clicked, this, &TPrincipal::BitBtn7Click);
  on(BitBtn3, &QPushButton::clicked, this, &TPrincipal::BitBtn3Click);
  on(BitBtn2, &QPushButton::clicked, this, &TPrincipal::BitBtn2Click);
  on(BitBtn6, &QPushButton::clicked, this, &TPrincipal::BitBtn6Click);
  on(BitBtn23, &QPushButton::clicked, this, &TPrincipal::BitBtn23Click);
  on(BitBtn12, &QPushButton::clicked, this, &TPrincipal::BitBtn12Click);
  on(BitBtn13, &QPushButton::clicked, this, &TPrincipal::BitBtn13Click);
  on(BitBtn17, &QPushButton::clicked, this, &TPrincipal::BitBtn17Click);
  on(BitBtn25, &QPushButton::clicked, this, &TPrincipal::BitBtn25Click);
  on(voltar, &QPushButton::clicked, this, &TPrincipal::voltarClick);
}

// The model must let go of its query before the connection is removed, since Qt warns about a
// connection still in use and its queries stop working. No QSqlDatabase is kept in a variable here
// for the same reason: the temporary is gone before removeDatabase runs. The contains test covers
// a window destroyed before it ever connected.
TPrincipal::~TPrincipal() {
  grade->clear();
  if (QSqlDatabase::contains(kModuleConnection)) {
    QSqlDatabase::database(kModuleConnection, false).close();
    QSqlDatabase::removeDatabase(kModuleConnection);
  }
}

void TPrincipal::buildLayout() {
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);

  DBGrid1->setModel(grade);
  // Several rows can be marked, but the order actions take the current row, not the selection.
  DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  DBGrid1->setItemDelegate(orderListDelegate(DBGrid1));

  auto* legends = new QHBoxLayout;
  legends->addWidget(legend(this, QColor(255, 0, 0), QStringLiteral("Com parcelas em atraso")));
  legends->addWidget(legend(this, Qt::white, QStringLiteral("Normal")));
  legends->addStretch();

  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(voltar);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ribbon);
  layout->addLayout(legends);
  layout->addWidget(DBGrid1, 1);
  layout->addLayout(bottom);
}

Db TPrincipal::db() const { return moduleDb(); }

QString TPrincipal::parametro(int code) const { return readConfig(db(), code); }

void TPrincipal::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Runs once the window is on screen, inside its modal loop; not when it is restored.
  if (event->spontaneous())
    return;
  // The zero timer queues FormShow for the event loop, after this event has been handled. Because
  // the lambda runs on its own later, it needs its own guarded call. Passing this as the context
  // drops the call if the window is destroyed first.
  QTimer::singleShot(0, this, [this] { guarded([this] { FormShow(); }); });
}

void TPrincipal::closeEvent(QCloseEvent* event) {
  FormClose();
  QDialog::closeEvent(event);
}

// Leaving the list ends the module and the launcher with it: only "&Voltar" and the close
// box do that, never a stray Esc.
void TPrincipal::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Cancel)) {
    // Accepting the key without passing it on keeps QDialog from calling reject(), its default for
    // Esc.
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

// The order of the steps matters: the date check and the settings need the connection, the
// representative's restriction must be in the filter before the first query, and stale orders are
// cancelled first so that the list already shows the result. A step that gives up starts Timer1
// and returns, so nothing after it runs. The dates start at 30 days back and one day ahead: on 31
// March, from 1 March to 1 April.
void TPrincipal::FormShow() {
  const QDate today = currentClock().today();
  di->setDate(today.addDays(-30));
  df->setDate(today.addDays(1));
  bool opened = false;
  try {
    opened = openConnection();
  } catch (const AppError& e) {  // a setting that cannot be applied
    closeSoon(e.text());
    return;
  }
  if (!opened) {
    const QSqlError failure = QSqlDatabase::database(kModuleConnection, false).lastError();
    // An empty text means that the failure was not recognised as a refused connection, and the
    // general message is used instead. The error is read from the registered connection, with
    // false so that asking for it does not try to open it again.
    const QString refused = refusedConnectionMessage(failure, session.login.base);
    closeSoon(refused.isEmpty() ? connectionFailureMessage(failure, QStringLiteral("Erro de conexão com o Servidor, verifique sua"
                                                                                   " rede ou se o servidor está ligado !"))
                                : refused);
    return;
  }
  if (const std::optional<QString> fault = preparedDateFault(readKnownDate(db()))) {
    ui().message(*fault);  // stays until read: it names the fix
    Timer1->start();
    return;
  }
  if (!hasPermission(session.login.permi, permission::kModuleUse)) {
    closeSoon(kNoPermission);
    return;
  }
  applyRepresentativeRestriction();
  cancelStaleOrdersAtStart();
  // cancelStaleOrdersAtStart has moved this date to its own limit. Without setting it back, the
  // first list would end at that limit.
  df->setDate(today.addDays(1));
  atualizarClick();
}

void TPrincipal::FormClose() { grade->clear(); }

void TPrincipal::Timer1Timer() { reject(); }

// Any earlier connection of the same name is closed and removed first, so FormShow can run again
// on a clean name. Everything is set before openSession, because Qt applies connection parameters
// when a connection opens and ignores later changes until the next opening. Answers false for an
// unknown driver, a port that is no number or a failed opening; FormShow also expects an AppError
// for a setting that cannot be applied.
bool TPrincipal::openConnection() {
  if (QSqlDatabase::contains(kModuleConnection)) {
    QSqlDatabase::database(kModuleConnection, false).close();
    QSqlDatabase::removeDatabase(kModuleConnection);
  }
  const SuiteLogin& login = session.login;
  QSqlDatabase database = QSqlDatabase::addDatabase(qtDriverFor(login.banco), kModuleConnection);
  bool portIsNumber = false;
  // The flag tells a real port from a failed conversion, which gives 0: "3306" passes, while an
  // empty text or "33a6" ends the opening before the connection is touched.
  const int port = login.porta.toInt(&portIsNumber);
  if (!database.isValid() || !portIsNumber)
    return false;
  database.setDatabaseName(login.bd);
  database.setUserName(login.servidoru);
  database.setHostName(login.base);
  database.setPort(port);
  database.setPassword(login.servidors);
  // A frozen server must not freeze the window.
  database.setConnectOptions(serverWaitOptions());
  readNumbersAsDoubles(database);
  secureConnection(database, readDatabaseTls(moduleSettingsPath(), QStringLiteral("banco")));
  setSessionSettings(kModuleConnection, sessionSettings());
  return openSession(database);
}

// Timer1 starts after timedMessage has returned, so its half second comes on top of whatever time
// that call takes. This only schedules the closing: the caller must return at once to keep the
// start from going on.
void TPrincipal::closeSoon(const QString& message) {
  ui().timedMessage(message, kStartMessageMs);
  Timer1->start();
}

// A representative sees only his own orders: the representative filter is his, for good.
void TPrincipal::applyRepresentativeRestriction() {
  if (!session.restricted())
    return;
  // Both the field and its lookup button are disabled, as either could change the filter. The
  // disabled field still holds the code, which listFilter and reportFilters read from it, and
  // setting the text fires fornecedorChange, which shows the name.
  Button1->setEnabled(false);
  fornecedor->setText(session.tipo);
  fornecedor->setEnabled(false);
  routes().restrictListReports(session.tipo);
}

// A first conflict is retried once and a second one is swallowed. Other exceptions are not caught
// here: they leave FormShow before it queries the list.
void TPrincipal::cancelStaleOrdersAtStart() {
  const QDate limit = staleOrderLimit(currentClock().today(), parametro(config::kStaleOrderDays));
  df->setDate(limit);
  // Orders another user is changing right now are left for the next start: the list
  // must open.
  try {
    retriedOnceOnConflict([&] { cancelStaleOrders(db(), limit); });
  } catch (const DbConflict&) {
  }
}

OrderListFilter TPrincipal::listFilter() const {
  const QDateTime now = currentClock().now();
  OrderListFilter f;
  f.ignoredAccount = parametro(config::kIgnoredAccount);
  // The grace days are taken off the current moment, time of day included: with 3 days on 10 May
  // at 14:00, the limit is 7 May at 14:00.
  f.overdueBefore = now.addDays(-graceDays(now.date()));
  f.dateKind = listDateFromText(tipodata->currentText());
  f.from = di->date();
  f.to = df->date();
  f.status = statusFromText(st->currentText());
  f.withCertificateOnly = comcertificacao->isChecked();
  f.representative = trimBlanks(fornecedor->text());
  // The test is on the name found by clienteChange, not on the code typed. A code without a known
  // client therefore leaves the list unfiltered by client instead of emptying it. A known one is
  // widened to its whole client group.
  if (!dcliente->text().isEmpty())
    f.clients = clientGroup(db(), trimBlanks(cliente->text()));
  f.orderNumber = typedNumber(numped->text(), QStringLiteral("Numero pedido"));
  f.invoiceNumber = typedNumber(Nota->text(), QStringLiteral("Nota Fiscal"));
  f.receivables = receivableFilterFromText(statusreceber->currentText());
  if (tipoitem->currentText() != QStringLiteral("Todos"))
    f.movementType = trimBlanks(tipoitem->currentText());
  f.ordering = Ordem->currentText();
  return f;
}

// The list is queried again after every change, so its figures are never kept up to date
// by hand.
void TPrincipal::atualizarClick() {
  // The order and column are read before the model is cleared, because clearing it also drops the
  // grid's current cell.
  const QString selected = currentOrderId();
  const int column = DBGrid1->currentIndex().column();
  grade->clear();
  grade->setQuery(orderList(db(), listFilter()));
  // A new query rebuilds the model's columns, so the saved layout has to be applied again each
  // time.
  applyGridLayout(*DBGrid1, layoutPath());
  reselect(selected, column);
}

// The order the user worked on stays the current one when it is still listed.
void TPrincipal::reselect(const QString& orderId, int column) {
  if (orderId.isEmpty())
    return;
  for (int row = 0;; ++row) {
    // The model may load its rows in batches. Fetching on demand lets the search reach orders
    // beyond the first batch without loading more than it needs; when nothing more can be fetched,
    // the order is no longer listed and no row is made current.
    while (row >= grade->rowCount() && grade->canFetchMore())
      grade->fetchMore();
    if (row >= grade->rowCount())
      return;
    if (grade->record(row).value(QStringLiteral("id")).toString() == orderId) {
      const QModelIndex cell = grade->index(row, qMax(column, 0));
      DBGrid1->setCurrentIndex(cell);
      DBGrid1->scrollTo(cell);
      return;
    }
  }
}

void TPrincipal::fornecedorChange() {
  dfornecedor->setText(describedOrEmpty([this](const Db& db) { return supplierName(db, trimBlanks(fornecedor->text())); }));
}

// The session's representative is part of the lookup, so the name depends on who is logged in as
// well as on the code. An empty result also switches off the client filter in listFilter.
void TPrincipal::clienteChange() {
  dcliente->setText(describedOrEmpty(
      [this](const Db& db) { return clientName(db, trimBlanks(cliente->text()), session.representative()); }));
}

// Representatives are looked up among the suppliers, hence the changed title. The login and title
// are set before pickInto opens the lookup, and a code written to the field shows its name through
// fornecedorChange.
void TPrincipal::Button1Click() {
  TPesquisafornecedor& lookup = windows().get<TPesquisafornecedor>();
  lookup.login.usuario = session.login.usuario;
  lookup.login.base = session.login.base;
  lookup.login.permi = session.login.permi;
  lookup.titulo->setText(QStringLiteral("Representante"));
  pickInto(lookup, *fornecedor);
}

void TPrincipal::Button2Click() {
  TPesquisacliente& lookup = windows().get<TPesquisacliente>();
  lookup.tipo = session.tipo;
  pickInto(lookup, *cliente);
}

void TPrincipal::Button5Click() {
  saveGridLayout(*DBGrid1, layoutPath());
  ui().message(QStringLiteral("Grade Salva com sucesso"));
}

void TPrincipal::Button6Click() {
  // Only the file goes; the columns on screen stay as they are for now.
  QFile::remove(layoutPath());
  ui().message(QStringLiteral("Grade padrão Salva feche e abra o aplicativo para atualizar"));
}

void TPrincipal::voltarClick() { close(); }

// Answers a null value when there is no current row or the query has no such column. Callers that
// convert it then get an empty text, or 0 as a number. The value comes from the loaded list, not
// from a fresh read of the database.
QVariant TPrincipal::currentOrderValue(const QString& column) const {
  const QModelIndex current = DBGrid1->currentIndex();
  const int index = grade->record().indexOf(column);
  if (!current.isValid() || index < 0)
    return {};
  return grade->index(current.row(), index).data();
}

QString TPrincipal::currentOrderId() const { return currentOrderValue(QStringLiteral("id")).toString(); }

// Handlers that need an order call this first and stop on false. It shows the message itself, so
// they need not add one.
bool TPrincipal::orderSelected() const {
  if (!currentOrderId().isEmpty())
    return true;
  ui().message(kSelectOrder);
  return false;
}

void TPrincipal::NovoClick() { windows().get<Tcadastro>().openNew(); }

void TPrincipal::EditarClick() {
  if (!orderSelected())
    return;
  // The status goes along as the list showed it, which may be older than the one in the database.
  windows().get<Tcadastro>().openExisting(currentOrderId().toLongLong(),
                                          currentOrderValue(QStringLiteral("status")).toString());
}

void TPrincipal::DBGrid1DblClick() { EditarClick(); }

// The unnamed third argument is not written to the log. The user comes from the session, so
// callers do not pass one.
void TPrincipal::loggeral(const QString& documento, const QString& xtipo, const QString&, const QString& descricao) {
  writeOrderLog(db(), session.login.usuario, {documento, xtipo, descricao});
}

void TPrincipal::BitBtn9Click() { ui().showModal(windows().get<Tparcelas>()); }

void TPrincipal::BitBtn5Click() {
  // The list is queried again only when programFreight answers true. Without a current row it
  // receives the id 0 and an empty status.
  if (windows().get<Tmais>().programFreight(currentOrderId().toLongLong(),
                                            currentOrderValue(QStringLiteral("status")).toString()))
    atualizarClick();
}

void TPrincipal::BitBtn8Click() {
  if (orderSelected())
    routes().printOrder(currentOrderId().toLongLong(), this);
}

// The values are matched by position, and representative and client are both texts, so swapping
// them would still compile. Unlike listFilter, this passes the client code as typed, without
// widening it to the group or requiring a known name.
ListReportFilters TPrincipal::reportFilters() const {
  return {statusFromText(st->currentText()), trimBlanks(fornecedor->text()), trimBlanks(cliente->text()), di->date(),
          df->date()};
}

void TPrincipal::BitBtn4Click() { routes().showListReports(); }

void TPrincipal::BitBtn14Click() { routes().printFreightReport(reportFilters(), this); }

void TPrincipal::BitBtn16Click() { routes().analyseClients(reportFilters(), this); }

void TPrincipal::BitBtn24Click() {
  if (!orderSelected())
    return;
  routes().printInvoice(currentOrderValue(QStringLiteral("nota")), currentOrderValue(QStringLiteral("serie")), this);
}

void TPrincipal::BitBtn1Click() {
  if (!orderSelected())
    return;
  comissao->setChecked(true);
  routes().printCommissionOrder(currentOrderId().toLongLong(), this);
}

void TPrincipal::BitBtn19Click() {
  if (!ui().question(QStringLiteral("Deseja exportar para excel ?"), QString()))
    return;
  const QString name = ui().saveFileName(QString(), QString(), QString()).trimmed();
  if (name.isEmpty())
    return;
  // Copies of a QSqlQuery share one result, so the export gets the rows of the last refresh.
  // Filters changed since then do not count until the list is queried again.
  QSqlQuery list = grade->query();
  exportSpreadsheet(list, name);
  // The extension is added for the message, so a name entered as "pedidos" is reported as the full
  // path of pedidos.csv.
  ui().message(QStringLiteral("Arquivo Salvo em ") + QFileInfo(name + QStringLiteral(".csv")).absoluteFilePath());
}

void TPrincipal::BitBtn18Click() {
  if (orderSelected())
    windows().get<Tprodutos>().showOrder(currentOrderId().toLongLong());
}

void TPrincipal::BitBtn20Click() { openCommissionGeneration(*this); }

void TPrincipal::BitBtn21Click() {
  if (orderSelected())
    routes().showOrderPayables(currentOrderId().toLongLong());
}

// The stored commission of every listed order, computed again from its sale items.
void TPrincipal::BitBtn22Click() {
  // rowCount counts only the rows loaded so far. Without fetching the rest first, the orders
  // further down a long list would be skipped.
  while (grade->canFetchMore())
    grade->fetchMore();
  const int idColumn = grade->record().indexOf(QStringLiteral("id"));
  // The orders are handled one by one, so if one of them throws, those before it have already been
  // processed and those after it have not.
  for (int row = 0; row < grade->rowCount(); ++row)
    recalculateOrderCommission(db(), grade->index(row, idColumn).data().toLongLong());
  ui().message(QStringLiteral("Atualizado com sucesso !!"));
}

void TPrincipal::BitBtn10Click() {
  if (!orderSelected())
    return;
  const auto order = orderHeader(db(), currentOrderId().toLongLong());
  std::array<QString, ModuleRoutes::kOrderDocumentSlots> identifiers;
  // The columns count from 1 and the array from 0, so slot 0 takes doc1. When the order is no
  // longer found, the loop does not run and all identifiers stay empty.
  for (std::size_t i = 0; i < identifiers.size() && order; ++i)
    identifiers[i] = order->value(QStringLiteral("doc%1").arg(i + 1)).toString();
  routes().showOrderDocuments(identifiers);
}

void TPrincipal::BitBtn11Click() { routes().showClientPreRegistrations(); }

void TPrincipal::BitBtn15Click() {
  TLog& log = windows().get<TLog>();
  // The log window opens with the current order's id filled in, or with an empty field when no row
  // is current.
  log.doc->setText(currentOrderId());
  ui().showModal(log);
}

// The slots from here down hold no rules of their own. Each passes this window on, so that the
// action can read the listed order from it and refresh the list; a change to a status rule belongs
// in the workflow functions, not here.
void TPrincipal::excluirClick() { cancelOrder(*this); }
void TPrincipal::BitBtn7Click() { runSimpleAction(*this, SimpleAction::RevertStatus); }
void TPrincipal::BitBtn3Click() { runSimpleAction(*this, SimpleAction::NotAuthorise); }
void TPrincipal::BitBtn2Click() { authoriseOrder(*this); }
void TPrincipal::BitBtn6Click() { runSimpleAction(*this, SimpleAction::AuthoriseFinance); }
void TPrincipal::BitBtn23Click() { showCreditAnalysis(*this); }
void TPrincipal::BitBtn12Click() { authoriseShipment(*this); }
void TPrincipal::BitBtn13Click() { runSimpleAction(*this, SimpleAction::FinishShipment); }
void TPrincipal::BitBtn17Click() { runSimpleAction(*this, SimpleAction::AuthoriseShipmentFinance); }
void TPrincipal::BitBtn25Click() { switchCertificate(*this); }
