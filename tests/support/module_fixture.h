#pragma once

#include "module/module_windows.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/scripted_ui.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class TPrincipal;

// Every window of the module on the test database, as an entry call builds them, in a
// working directory of its own, with the scripted Ui and a clock the test sets.
class ModuleFixture : public ::testing::Test {
protected:
  explicit ModuleFixture(const QDateTime& now) : clock(now) {}

  void SetUp() override;
  void TearDown() override;

  // Builds the windows for a session with these permission codes and restriction key and
  // opens the order list as the module does; the list must open without a message.
  TPrincipal& openModule(const QString& permi, const QString& tipo = QString());
  // Only builds the windows; the main window opens the connection when it is shown.
  void buildModule(const QString& permi, const QString& tipo = QString());

  FixedClock clock;
  ScriptedUi ui;
  QString sessionUser = QStringLiteral("USUARIO");  // the login the next session carries
  QTemporaryDir work;
  QString previousDirectory;
  std::unique_ptr<ModuleWindows> moduleWindows;
};

// Fetches every row of the order list and makes the order's row the current one.
void selectListedOrder(TPrincipal& list, qint64 order);
