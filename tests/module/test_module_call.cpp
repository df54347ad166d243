#include "platform/mariadb_guards.h"
#include "shared/core/module_call.h"
#include "tests/module/timed_message.h"
#include "tests/support/scripted_ui.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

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
// so it shows its connection message timed for 15 s; the test presses its "Ok" instead of
// waiting the time out.
std::optional<PressedMessage> callPressingItsMessage(const QString& library = QStringLiteral(QUINTORA_LIBRARY)) {
  std::optional<PressedMessage> pressed;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if ((pressed = pressTimedMessage()))
      poll.stop();
  });
  poll.start(20);
  callModule(library, "abrirquintora", unreachableServer(), QStringLiteral("REP"));
  return pressed;
}

TEST(ModuleCall, OpensTheModuleInsideAQtHost) {
  const std::optional<PressedMessage> pressed = callPressingItsMessage();
  ASSERT_TRUE(pressed) << "no timed message was shown";
  EXPECT_EQ(pressed->interval, 15000);
  EXPECT_TRUE(pressed->counting);
  EXPECT_TRUE(pressed->text.startsWith(QStringLiteral("Erro de conexão"))) << pressed->text.toStdString();
  EXPECT_NE(QApplication::instance(), nullptr);  // the host's own survives the call
}

// An installed launcher names the module by its private folder and its suite name.
TEST(ModuleCall, AModuleNamedWithItsFolderIsLoadedFromThere) {
  QTemporaryDir folder;
  ASSERT_TRUE(QFile::copy(QStringLiteral(QUINTORA_LIBRARY), folder.filePath(QStringLiteral("libquintora.so"))));
  const std::optional<PressedMessage> pressed = callPressingItsMessage(folder.filePath(QStringLiteral("quintora.dll")));
  ASSERT_TRUE(pressed) << "the module was not loaded from its folder";
  EXPECT_TRUE(pressed->text.startsWith(QStringLiteral("Erro de conexão"))) << pressed->text.toStdString();
}

// The launcher puts its own password guards into the client library before it calls the
// module, which finds them there; a module unloaded and loaded again finds its own.
TEST(ModuleCall, TheModuleTakesTheHostsPasswordGuardsAndItsOwnAfterAReload) {
  ASSERT_TRUE(installMariadbGuards());
  for (int call = 1; call <= 2; ++call) {
    SCOPED_TRACE(call);
    const std::optional<PressedMessage> pressed = callPressingItsMessage();
    ASSERT_TRUE(pressed) << "no timed message was shown";
    EXPECT_TRUE(pressed->text.startsWith(QStringLiteral("Erro de conexão"))) << pressed->text.toStdString();
  }
}

}  // namespace
