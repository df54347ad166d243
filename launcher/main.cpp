/*
 * Starts the launcher: the user interface is installed first so that a settings error can be
 * shown, which ends the program with 1 before the login window is built.
 */
#include "launcher/install_layout.h"
#include "launcher/launcher_settings.h"
#include "launcher/senhafornecedor.h"
#include "shared/core/errors.h"
#include "shared/core/qt_texts.h"
#include "shared/core/qt_ui.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("Tavrel"));
  // Desktops take the window's icon and name from the installed desktop entry.
  QGuiApplication::setDesktopFileName(QStringLiteral("lanvero"));
  const PortugueseQtTexts portuguese;
  QtUi realUi;
  installUi(&realUi);
  LauncherSettings settings;
  try {
    // May change the current directory, so it comes before the window, which looks for the Nubra
    // file there.
    const LauncherPlaces places = prepareLauncherPlaces();
    settings = loadLauncherSettings(places.settingsFile);
    settings.moduleLibrary = places.moduleLibrary;
  } catch (const AppError& e) {
    realUi.error(e.text());
    return 1;
  }
  Tsenhafornecedor window(std::move(settings), updateRoad());
  window.show();
  return app.exec();
}
