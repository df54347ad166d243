#include "shared/core/module_call.h"
#include "tests/support/scripted_ui.h"

#include <QApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

SuiteLogin unreachableServer() {
  // Nobody listens on port 1, so the module gives up at once and shows its message.
  return {QStringLiteral("1324"), QStringLiteral("127.0.0.1"), QStringLiteral("REP"), QStringLiteral("u"),
          QStringLiteral("p"), QStringLiteral("1"), QStringLiteral("MySQL"), QStringLiteral("baseprincipal")};
}

TEST(ModuleCall, AMissingLibraryOrEntryDoesNothing) {
  ScriptedUi ui;
  callModule(QStringLiteral("veltrano.dll"), "abrirveltrano", unreachableServer());
  callModule(QStringLiteral(QUINTORA_LIBRARY), "abrirveltrano", unreachableServer());
  callModule(QStringLiteral(QUINTORA_LIBRARY), "no_such_entry", unreachableServer(), QStringLiteral("P"));
  EXPECT_TRUE(ui.events().empty());
  EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

// The real library in a Qt host: it uses the host's application object and its own prompts,
// so its connection message stays for its 15 s before the module returns (a coarse timer
// may end it up to 5 % early).
TEST(ModuleCall, OpensTheModuleInsideAQtHost) {
  QElapsedTimer elapsed;
  elapsed.start();
  callModule(QStringLiteral(QUINTORA_LIBRARY), "abrirquintora", unreachableServer(), QStringLiteral("REP"));
  EXPECT_GE(elapsed.elapsed(), 14000);
  EXPECT_NE(QApplication::instance(), nullptr);  // the host's own survives the call
}

}  // namespace
