#include "orders/principal.h"

#include "platform/ui.h"
#include "shared/config.h"
#include "shared/guarded.h"
#include "shared/module_db.h"
#include "shared/permissions.h"
#include "shared/widgets.h"

#include <QShowEvent>
#include <QSqlDatabase>
#include <QTimer>

namespace {

constexpr int kModuleUse = 1324;
constexpr int kStartMessageMs = 15000;

// The suite names database drivers as its original platform did.
QString qtDriverFor(const QString& banco) {
  return banco.compare(QStringLiteral("MySQL"), Qt::CaseInsensitive) == 0 ? QStringLiteral("QMYSQL") : QString();
}

}  // namespace

TPrincipal::TPrincipal(QWidget* parent) : QDialog(parent), Timer1(named<QTimer>(this, "Timer1")) {
  setObjectName(QStringLiteral("Principal"));
  setWindowTitle(QStringLiteral("Brentix  -  Pedido versão: 2.0.2"));
  setWindowState(Qt::WindowMaximized);
  Timer1->setInterval(500);
  Timer1->setSingleShot(true);
  on(Timer1, &QTimer::timeout, this, &TPrincipal::Timer1Timer);
}

TPrincipal::~TPrincipal() {
  if (QSqlDatabase::contains(kModuleConnection)) {
    QSqlDatabase::database(kModuleConnection, false).close();
    QSqlDatabase::removeDatabase(kModuleConnection);
  }
}

Db TPrincipal::db() const { return moduleDb(); }

QString TPrincipal::parametro(int code) const { return readConfig(db(), code); }

void TPrincipal::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Runs once the window is on screen, inside its modal loop; not when it is restored.
  if (!event->spontaneous())
    QTimer::singleShot(0, this, [this] { guarded([this] { FormShow(); }); });
}

void TPrincipal::FormShow() {
  if (!openConnection()) {
    closeSoon(QStringLiteral("Erro de conexão com o Servidor, verifique sua rede ou se o servidor está ligado !"));
    return;
  }
  if (!hasPermission(session.login.permi, kModuleUse)) {
    closeSoon(kNoPermission);
    return;
  }
}

void TPrincipal::Timer1Timer() { reject(); }

bool TPrincipal::openConnection() {
  if (QSqlDatabase::contains(kModuleConnection)) {
    QSqlDatabase::database(kModuleConnection, false).close();
    QSqlDatabase::removeDatabase(kModuleConnection);
  }
  const SuiteLogin& login = session.login;
  QSqlDatabase database = QSqlDatabase::addDatabase(qtDriverFor(login.banco), kModuleConnection);
  bool portIsNumber = false;
  const int port = login.porta.toInt(&portIsNumber);
  if (!database.isValid() || !portIsNumber)
    return false;
  database.setDatabaseName(login.bd);
  database.setUserName(login.servidoru);
  database.setHostName(login.base);
  database.setPort(port);
  database.setPassword(login.servidors);
  database.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=20"));
  return database.open();
}

void TPrincipal::closeSoon(const QString& message) {
  ui().timedMessage(message, kStartMessageMs);
  Timer1->start();
}
