/*
 * Opens the orders module inside a test, with its own working folder and a session that points at
 * the test database. Building the windows and showing the order list are separate steps, so a test
 * can stop after the first.
 */
#include "tests/support/module_fixture.h"

#include "orders/principal.h"
#include "shared/ui/data_grid.h"
#include "shared/ui/window_registry.h"
#include "tests/support/services.h"
#include "tests/support/test_database.h"

#include <QDir>
#include <QSqlQueryModel>
#include <QSqlRecord>

void selectListedOrder(TPrincipal& list, qint64 order) {
  // The model loads records in batches and rowCount() covers the loaded ones, so an order further
  // down would be missed. An order that is not listed leaves the selection as it was.
  while (list.grade->canFetchMore())
    list.grade->fetchMore();
  const int idColumn = list.grade->record().indexOf(QStringLiteral("id"));
  for (int row = 0; row < list.grade->rowCount(); ++row)
    if (list.grade->index(row, idColumn).data().toLongLong() == order)
      list.DBGrid1->setCurrentIndex(list.grade->index(row, 0));
}

void ModuleFixture::SetUp() {
  ASSERT_TRUE(work.isValid());
  previousDirectory = QDir::currentPath();
  QDir::setCurrent(work.path());
}

void ModuleFixture::TearDown() {
  // The windows close while the test's working folder is still current.
  moduleWindows.reset();
  QDir::setCurrent(previousDirectory);
}

TPrincipal& ModuleFixture::openModule(const QString& permi, const QString& tipo) {
  buildModule(permi, tipo);
  TPrincipal& list = windows().get<TPrincipal>();
  list.FormShow();
  // The message is evaluated only on failure, when there is a first event to show.
  EXPECT_TRUE(ui.events().empty()) << "the order list did not open: " << ui.events().front().text.toStdString();
  return list;
}

void ModuleFixture::buildModule(const QString& permi, const QString& tipo) {
  const MariaDbServer server = moduleServer();
  // The windows of the previous call go first: they clear the registry as they leave.
  moduleWindows.reset();
  // Assigning alone would build the new windows before destroying the old ones.
  moduleWindows = std::make_unique<ModuleWindows>(
      Session{{permi, server.host, sessionUser, server.user, server.password, QString::number(server.port),
               QStringLiteral("MySQL"), TestDatabase::instance().name()},
              tipo});
  ui.clear();
}
