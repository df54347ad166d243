/*
 * Takes the representative from the opening window to the module: a showing refreshes the server
 * address, opens the main database and starts a timer for the release check, and a login is then
 * looked up in that database. The main and the version database take turns under one connection
 * name, so opening either drops the other, and the release check must end by opening the main one
 * again. Memo1 carries the server address and has to be filled before connectMainDatabase() reads
 * it.
 */
#include "launcher/senhafornecedor.h"

#include "launcher/module_start.h"
#include "platform/ui.h"
#include "shared/core/tls_settings.h"
#include "shared/core/db.h"
#include "shared/core/errors.h"
#include "shared/core/guarded.h"
#include "shared/core/input_rules.h"
#include "shared/core/module_call.h"
#include "shared/core/wait_panel.h"
#include "shared/core/widgets.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QShowEvent>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTimer>

namespace {

const QString kConnection = QStringLiteral("Database1");
const QString kConnectionFailed =
    QStringLiteral("Erro de conexão com o Servidor, verifique sua rede ou se o servidor está ligado !");

// The handle from database() is a temporary that is gone before removeDatabase() runs; one kept in
// a variable would still be in use and Qt would warn. `false` keeps the lookup from reopening a
// closed connection.
QSqlDatabase freshConnection() {
  if (QSqlDatabase::contains(kConnection)) {
    QSqlDatabase::database(kConnection, false).close();
    QSqlDatabase::removeDatabase(kConnection);
  }
  return QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), kConnection);
}

}  // namespace

// Members are built in the order the header declares them: Image13 and ProgressBar1 come out of
// Panel1 and IdFTP1 reads settings_, so Panel1 and settings_ must stay declared before them.
Tsenhafornecedor::Tsenhafornecedor(LauncherSettings settings, UpdateRoad road, QWidget* parent)
    : QWidget(parent),
      login(named<QLineEdit>(this, "login")),
      senha(named<QLineEdit>(this, "senha")),
      Button1(named<QPushButton>(this, "Button1", QStringLiteral("Login"))),
      Button2(named<QPushButton>(this, "Button2", QStringLiteral("Sair"))),
      SpeedButton1(named<QPushButton>(this, "SpeedButton1", QStringLiteral("Atualizar"))),
      Image2(named<QLabel>(this, "Image2")),
      Panel1(new WaitPanel(this, "Panel1", QStringLiteral("Aguarde Atualizando ..."))),
      Image13(Panel1->findChild<QProgressBar*>(QStringLiteral("Image13"))),
      ProgressBar1(Panel1->ProgressBar1),
      Memo1(named<QPlainTextEdit>(this, "Memo1")),
      Timer1(named<QTimer>(this, "Timer1")),
      settings_(std::move(settings)),
      road_(road),
      IdFTP1(settings_.update) {
  setObjectName(QStringLiteral("senhafornecedor"));
  setWindowTitle(QStringLiteral("Tavrel"));
  buildLayout();

  on(Button1, &QPushButton::clicked, this, &Tsenhafornecedor::Button1Click);
  on(Button2, &QPushButton::clicked, this, &Tsenhafornecedor::Button2Click);
  on(SpeedButton1, &QPushButton::clicked, this, &Tsenhafornecedor::SpeedButton1Click);
  on(Timer1, &QTimer::timeout, this, &Tsenhafornecedor::Timer1Timer);
  // Enter takes the user from the login to the password, and from there logs him in.
  connect(login, &QLineEdit::returnPressed, senha, qOverload<>(&QWidget::setFocus));
  on(senha, &QLineEdit::returnPressed, this, &Tsenhafornecedor::Button1Click);
  upperCaseInput(login);
}

// Qt keeps the connection in a registry of its own under its name, so it would outlive the window
// if it were not removed here.
Tsenhafornecedor::~Tsenhafornecedor() {
  if (QSqlDatabase::contains(kConnection)) {
    QSqlDatabase::database(kConnection, false).close();
    QSqlDatabase::removeDatabase(kConnection);
  }
}

void Tsenhafornecedor::buildLayout() {
  setFixedSize(633, 306);
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);

  auto* header = named<QLabel>(this, "Label3", QStringLiteral("Tavrel"));
  QFont big = header->font();
  big.setPointSize(28);
  big.setBold(true);
  header->setFont(big);

  login->setMaxLength(15);
  senha->setMaxLength(15);
  senha->setEchoMode(QLineEdit::Password);
  senha->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
  setTabOrder(login, senha);
  SpeedButton1->setFlat(true);
  SpeedButton1->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));

  Image2->setCursor(Qt::PointingHandCursor);
  Image2->setText(QStringLiteral("Tavrel"));
  QFont bold = Image2->font();
  bold.setBold(true);
  Image2->setFont(bold);
  // A QLabel has no clicked signal; eventFilter() turns the release of any mouse button over it
  // into Image2Click().
  Image2->installEventFilter(this);

  // A range of 0 to 1 keeps the bar still until FormShow() sets 0 to 0, which Qt draws as busy.
  Image13->setRange(0, 1);
  Memo1->hide();

  Timer1->setInterval(2000);
  Timer1->setSingleShot(true);

  auto* grid = new QGridLayout(this);
  grid->addWidget(header, 0, 0, 1, 3, Qt::AlignCenter);
  grid->addWidget(named<QLabel>(this, "Label1", QStringLiteral("CNPJ")), 1, 0);
  grid->addWidget(login, 1, 1, 1, 2);
  grid->addWidget(named<QLabel>(this, "Label2", QStringLiteral("Senha")), 2, 0);
  grid->addWidget(senha, 2, 1, 1, 2);
  grid->addWidget(Button1, 3, 1);
  grid->addWidget(Button2, 3, 2);
  grid->addWidget(SpeedButton1, 4, 0);
  grid->addWidget(Image2, 4, 2, Qt::AlignRight);
}

// A spontaneous event comes from the window system, such as a restore after minimising, and must
// not run the start again. The zero timer lets this event finish before FormShow() begins its slow
// work.
void Tsenhafornecedor::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (event->spontaneous())
    return;
  // With 1920 x 1040 available from the corner, the centres are (959, 519) and (316, 152), so the
  // window goes to (643, 367).
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  QTimer::singleShot(0, this, [this] { guarded([this] { FormShow(); }); });
}

bool Tsenhafornecedor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Image2 && event->type() == QEvent::MouseButtonRelease)
    guarded([this] { Image2Click(); });
  return QWidget::eventFilter(watched, event);
}

// A connection refused for its safety or for the server's limit of connections says why;
// any other failure is the usual message.
void Tsenhafornecedor::reportConnectionFailure() {
  // The error belongs to the connection, so it must be read before freshConnection() removes it;
  // `false` avoids a new attempt to open that could replace it.
  const QSqlError failure = QSqlDatabase::database(kConnection, false).lastError();
  const QString refused = refusedConnectionMessage(failure, Memo1->toPlainText().trimmed());
  ui().message(refused.isEmpty() ? connectionFailureMessage(failure, kConnectionFailed) : refused);
}

void Tsenhafornecedor::FormShow() {
  // The refresh lets window events run while it waits; a showing queued meanwhile finds
  // the start already under way.
  if (starting_)
    return;
  starting_ = true;
  const auto started = qScopeGuard([this] { starting_ = false; });
  refreshServerAddress();
  // On failure the timer stays unstarted, so no release check follows.
  if (!connectMainDatabase()) {
    reportConnectionFailure();
    return;
  }
  Image13->setRange(0, 0);  // busy animation
  Timer1->start();
}

bool Tsenhafornecedor::connectMainDatabase() {
  QSqlDatabase db = freshConnection();
  db.setDatabaseName(settings_.databaseName);
  db.setUserName(settings_.databaseUser);
  // A line break after the address in Nubra must not break the connection.
  db.setHostName(Memo1->toPlainText().trimmed());
  db.setPort(settings_.databasePort.toInt());
  db.setPassword(settings_.databasePassword);
  db.setConnectOptions(serverWaitOptions());
  secureConnection(db, settings_.databaseTls);
  return db.open();
}

bool Tsenhafornecedor::connectVersionDatabase() {
  QSqlDatabase db = freshConnection();
  db.setDatabaseName(settings_.version.database);
  db.setUserName(settings_.version.user);
  // The limits are in seconds. open() blocks the window's thread, so they bound the wait on a
  // silent version server.
  db.setConnectOptions(QStringLiteral(
      "MYSQL_OPT_CONNECT_TIMEOUT=20;MYSQL_OPT_READ_TIMEOUT=20;MYSQL_OPT_WRITE_TIMEOUT=20"));
  db.setHostName(settings_.version.server);
  db.setPort(settings_.version.port);
  db.setPassword(settings_.version.password);
  secureConnection(db, settings_.version.tls);
  return db.open();
}

// Any difference counts, older or newer: with release 16, both 15 and 17 offer the update. A
// missing row reads as 0 and does so too.
bool Tsenhafornecedor::releaseIsCurrent() {
  SqlQuery q = Db(kConnection).prepare(QStringLiteral("SELECT VERSAO FROM versao WHERE nome = :nome"));
  q.bind(QStringLiteral("nome"), QStringLiteral("PEDIDO_VENDA")).exec();
  const double release = q.next() ? q.value(QStringLiteral("VERSAO")).toDouble() : 0.0;
  return release == settings_.release;
}

void Tsenhafornecedor::Timer1Timer() {
  Timer1->stop();
  Timer1->setInterval(3600000);
  bool offerUpdate = false;
  try {
    // The release is queried only on an open connection. A failed connection or query leaves
    // offerUpdate false, so the user is not troubled with it.
    offerUpdate = connectVersionDatabase() && !releaseIsCurrent();
  } catch (const DbError&) {
  }
  if (offerUpdate && ui().question(QStringLiteral("Sua Versão está desatualizada deseja atualizar agora ?"), QString()))
    SpeedButton1Click();
  // Needed whatever the check's outcome: even a failed attempt has already replaced the main
  // connection that Button1Click() queries.
  if (!connectMainDatabase())
    reportConnectionFailure();
}

// The login is trimmed for the lookup, but the password must match exactly, blanks and case
// included. Only the first row found is considered.
void Tsenhafornecedor::Button1Click() {
  SqlQuery selecao = Db(kConnection).prepare(QStringLiteral("SELECT * FROM fornecedor WHERE cnpjcpf = :login"));
  selecao.bind(QStringLiteral("login"), login->text().trimmed()).exec();
  if (!selecao.next()) {
    ui().message(QStringLiteral("Usuario/senha não validos"));
    return;
  }
  if (selecao.value(QStringLiteral("senha")).toString() != senha->text()) {
    ui().message(QStringLiteral("Usuario/senha não validos "));
    return;
  }
  const Session session = representativeSession(settings_, Memo1->toPlainText(), login->text());
  // If this throws, close() is not reached and the window stays for another try.
  callModule(settings_.moduleLibrary, "abrirquintora", session.login, session.tipo);
  close();
}

void Tsenhafornecedor::Button2Click() { close(); }

void Tsenhafornecedor::Image2Click() { ui().shellOpen(settings_.siteUrl); }

// Called by fetch() as bytes arrive, with the total so far rather than the size of the last piece.
void Tsenhafornecedor::IdFTP1Work(qint64 transferred) { Panel1->setTransferred(transferred); }
