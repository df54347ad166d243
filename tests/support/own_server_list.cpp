/*
 * Builds a database on one server, opens the module's order list against it and rereads that list
 * on demand. openList has to run first, because it creates the windows that list and refreshed
 * reach into. The rows are written through a setup connection that is removed before the windows
 * are built.
 */
#include "tests/support/own_server_list.h"

#include "orders/principal.h"
#include "shared/ui/window_registry.h"
#include "tests/support/fixtures.h"
#include "tests/support/sql_script.h"
#include "tests/support/test_database.h"

#include <QDateEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>

OwnServerList::OwnServerList() : ModuleFixture(QDateTime(QDate(2024, 3, 19), QTime(10, 0))) {}

void OwnServerList::openList(const MariaDbServer& fixtures, const MariaDbServer& module) {
  const QString name = QStringLiteral("own_setup");
  {
    // No database is selected here, because kOwnDatabase is only created by the next statement;
    // the reopen below then selects it.
    QSqlDatabase setup = connectToDatabase(name, QString(), fixtures);
    ASSERT_TRUE(QSqlQuery(setup).exec(QStringLiteral("CREATE DATABASE ") + kOwnDatabase));
    setup.close();
    setup.setDatabaseName(kOwnDatabase);
    ASSERT_TRUE(setup.open());
    runSqlScript(setup, sourcePath(QStringLiteral("db/schema.sql")));
    const Db db(name);
    insertRow(db, QStringLiteral("cliente"), {{QStringLiteral("cnpjcpf"), QStringLiteral("22333444000155")}});
    insertOrder(db, {.id = 920, .cliente = QStringLiteral("22333444000155"), .representacao = QStringLiteral("REP"),
                     .data = QDate(2024, 3, 18).startOfDay()});
    setup.close();
  }
  // The block above has ended, so setup no longer refers to the connection; Qt complains when a
  // connection is removed while a handle to it lives.
  QSqlDatabase::removeDatabase(name);

  moduleWindows = std::make_unique<ModuleWindows>(
      Session{{QStringLiteral("13241327"), module.host, sessionUser, module.user, module.password,
               QString::number(module.port), QStringLiteral("MySQL"), kOwnDatabase},
              QString()});
  list().FormShow();
  ASSERT_TRUE(ui.events().empty()) << ui.events().front().text.toStdString();
  list().di->setDate(QDate(2024, 3, 1));
  list().df->setDate(QDate(2024, 3, 31));
}

TPrincipal& OwnServerList::list() { return windows().get<TPrincipal>(); }

int OwnServerList::refreshed() {
  // Drops earlier events, so that ui.events() afterwards holds just what this click caused.
  ui.clear();
  list().atualizar->click();
  return list().grade->rowCount();
}
