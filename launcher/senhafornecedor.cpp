#include "launcher/senhafornecedor.h"

#include "launcher/module_start.h"
#include "platform/ui.h"
#include "shared/core/tls_settings.h"
#include "shared/core/db.h"
#include "shared/core/errors.h"
#include "shared/core/file_size.h"
#include "shared/core/guarded.h"
#include "shared/core/input_rules.h"
#include "shared/core/module_call.h"
#include "shared/core/wait_panel.h"
#include "shared/core/widgets.h"

#include <QApplication>
#include <QDir>
#include <QFile>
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
const QString kServerFile = QStringLiteral("Nubra");
const QString kServerDownload = QStringLiteral("Nubrax");
const QString kUpdater = QStringLiteral("Rolvant.exe");
const QString kConnectionFailed =
    QStringLiteral("Erro de conexão com o Servidor, verifique sua rede ou se o servidor está ligado !");
const QString kTryAgain = QStringLiteral("Erro tente novamente !!, verifique sua conexão");
const QString kUpdaterNotStarted =
    QStringLiteral("O atualizador Rolvant.exe foi baixado mas não pôde ser iniciado, tente novamente !!");

QSqlDatabase freshConnection() {
  if (QSqlDatabase::contains(kConnection)) {
    QSqlDatabase::database(kConnection, false).close();
    QSqlDatabase::removeDatabase(kConnection);
  }
  return QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), kConnection);
}

QString workingFile(const QString& name) { return QDir::current().filePath(name); }

}  // namespace

Tsenhafornecedor::Tsenhafornecedor(LauncherSettings settings, QWidget* parent)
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
      IdFTP1(settings_.update) {
  setObjectName(QStringLiteral("senhafornecedor"));
  setWindowTitle(QStringLiteral("Tavrel"));
  buildLayout();

  on(Button1, &QPushButton::clicked, this, &Tsenhafornecedor::Button1Click);
  on(Button2, &QPushButton::clicked, this, &Tsenhafornecedor::Button2Click);
  on(SpeedButton1, &QPushButton::clicked, this, &Tsenhafornecedor::SpeedButton1Click);
  on(Timer1, &QTimer::timeout, this, &Tsenhafornecedor::Timer1Timer);
  upperCaseInput(login);
}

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
  Image2->setText(QStringLiteral("<b>Tavrel</b>"));
  Image2->installEventFilter(this);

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

void Tsenhafornecedor::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (event->spontaneous())
    return;
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  QTimer::singleShot(0, this, [this] { guarded([this] { FormShow(); }); });
}

bool Tsenhafornecedor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Image2 && event->type() == QEvent::MouseButtonRelease)
    guarded([this] { Image2Click(); });
  return QWidget::eventFilter(watched, event);
}

// A connection refused for its safety says why; any other failure is the usual message.
void Tsenhafornecedor::reportConnectionFailure() {
  const QString refused =
      refusedConnectionMessage(QSqlDatabase::database(kConnection, false).lastError(), Memo1->toPlainText().trimmed());
  ui().message(refused.isEmpty() ? kConnectionFailed : refused);
}

void Tsenhafornecedor::FormShow() {
  refreshServerAddress();
  if (!connectMainDatabase()) {
    reportConnectionFailure();
    return;
  }
  Image13->setRange(0, 0);  // busy animation
  Timer1->start();
}

// A failed connection or download keeps the earlier Nubra: it is replaced only after
// a complete download.
void Tsenhafornecedor::refreshServerAddress() {
  IdFTP1 = FtpClient(settings_.update);
  try {
    IdFTP1.connect();
    if (IdFTP1.connected()) {
      QFile::remove(workingFile(kServerDownload));
      IdFTP1.download(kServerFile, workingFile(kServerDownload),
                      [this](qint64 transferred) {
        IdFTP1Work(transferred);
        return true;
      });
      QFile::remove(workingFile(kServerFile));
      QFile::copy(workingFile(kServerDownload), workingFile(kServerFile));
    }
  } catch (const FtpError&) {
  }
  IdFTP1.disconnect();

  Memo1->clear();
  QFile file(workingFile(kServerFile));
  if (file.open(QIODevice::ReadOnly))
    Memo1->setPlainText(QString::fromLocal8Bit(file.readAll()));
}

bool Tsenhafornecedor::connectMainDatabase() {
  QSqlDatabase db = freshConnection();
  db.setDatabaseName(settings_.databaseName);
  db.setUserName(settings_.databaseUser);
  // A line break after the address in Nubra must not break the connection.
  db.setHostName(Memo1->toPlainText().trimmed());
  db.setPort(settings_.databasePort.toInt());
  db.setPassword(settings_.databasePassword);
  secureConnection(db, settings_.databaseTls);
  return db.open();
}

bool Tsenhafornecedor::connectVersionDatabase() {
  QSqlDatabase db = freshConnection();
  db.setDatabaseName(settings_.version.database);
  db.setUserName(settings_.version.user);
  db.setConnectOptions(QStringLiteral(
      "MYSQL_OPT_CONNECT_TIMEOUT=20;MYSQL_OPT_READ_TIMEOUT=20;MYSQL_OPT_WRITE_TIMEOUT=20"));
  db.setHostName(settings_.version.server);
  db.setPort(settings_.version.port);
  db.setPassword(settings_.version.password);
  secureConnection(db, settings_.version.tls);
  return db.open();
}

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
    offerUpdate = connectVersionDatabase() && !releaseIsCurrent();
  } catch (const DbError&) {
  }
  if (offerUpdate && ui().question(QStringLiteral("Sua Versão está desatualizada deseja atualizar agora ?"), QString()))
    SpeedButton1Click();
  if (!connectMainDatabase())
    reportConnectionFailure();
}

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
  callModule(settings_.moduleLibrary, "abrirquintora", session.login, session.tipo);
  close();
}

void Tsenhafornecedor::Button2Click() { close(); }

void Tsenhafornecedor::Image2Click() { ui().shellOpen(settings_.siteUrl); }

void Tsenhafornecedor::IdFTP1Work(qint64 transferred) { Panel1->setTransferred(transferred); }

void Tsenhafornecedor::SpeedButton1Click() {
  if (!ui().question(QStringLiteral("A Atualização pode demorar Alguns minutos deseja prosseguir"), QString()))
    return;
  IdFTP1.disconnect();
  IdFTP1 = FtpClient(settings_.update);
  // Shown from the connect on: a slow server can be given up on as well as a slow download.
  Panel1->showNow();
  const auto hidden = qScopeGuard([this] { Panel1->hide(); });
  try {
    IdFTP1.connect([this](qint64) { return Panel1->keepWaiting(); });
  } catch (const FtpError&) {
    Panel1->hide();
    if (!Panel1->cancelled())
      ui().message(QStringLiteral("Erro de conexão tente novamente !!, verifique sua conexão"));
    return;
  }
  if (!IdFTP1.connected()) {
    Panel1->hide();
    ui().message(kTryAgain);
    return;
  }
  downloadUpdater();
  IdFTP1.disconnect();
  Panel1->hide();

  // Only the file just downloaded into the working directory is ever started; a part of
  // it is never left behind to be started by hand.
  const QString updater = workingFile(kUpdater);
  if (Panel1->cancelled()) {
    QFile::remove(updater);
    return;
  }
  if (fileSize(updater) != ProgressBar1->maximum()) {
    QFile::remove(updater);
    ui().message(QStringLiteral("Erro de download tente novamente !!, verifique sua conexão"));
  } else if (QFile::exists(updater)) {
    ui().wait(3000);
    if (!ui().startProgram(updater)) {
      ui().message(kUpdaterNotStarted);
      return;
    }
    close();
  } else {
    ui().message(kTryAgain);
  }
}

// An old updater is deleted first, so a failed download can never start it.
void Tsenhafornecedor::downloadUpdater() {
  const QString updater = workingFile(kUpdater);
  try {
    QFile::remove(updater);
    IdFTP1.changeDirectory(settings_.updateDirectory);
    Panel1->setTotal(IdFTP1.size(kUpdater));
  } catch (const FtpError&) {
    return;
  }
  try {
    IdFTP1.download(kUpdater, updater, [this](qint64 transferred) {
        IdFTP1Work(transferred);
        return !Panel1->cancelled();
      });
  } catch (const FtpError&) {
  }
  // A downloaded file has no execute bit of its own.
  QFile::setPermissions(updater, QFile::permissions(updater) | QFileDevice::ExeOwner);
}
