/*
 * Decides from the program's own location whether it runs installed, and from that where settings,
 * modules and updates come from. For an installed run, preparing the places also moves the process
 * into the user's working folder, which changes how relative paths resolve afterwards.
 */
#include "launcher/install_layout.h"

#include "launcher/launcher_settings.h"
#include "launcher/working_folder.h"
#include "shared/core/errors.h"

#include <QCoreApplication>
#include <QDir>

namespace {
const QString kSettingsFile = QStringLiteral("Lanvero.ini");
}  // namespace

bool runsInstalled() {
  // A plain text comparison: cleanPath drops a trailing slash, so the configured directory must be
  // written without one.
  return QDir::cleanPath(QCoreApplication::applicationDirPath()) == QStringLiteral(LANVERO_INSTALL_BINDIR);
}

QString systemSettingsDirectory() { return QStringLiteral(LANVERO_INSTALL_SYSCONFDIR "/lanvero"); }

UpdateRoad updateRoad() { return runsInstalled() ? UpdateRoad::Package : UpdateRoad::Updater; }

QString packageInstallerPath() { return QStringLiteral(LANVERO_INSTALL_LIBEXECDIR "/lanvero/instalar-atualizacao"); }
QString installedModuleDirectory() { return QStringLiteral(LANVERO_INSTALL_MODULEDIR); }

LauncherPlaces prepareLauncherPlaces() {
  const QString moduleName = LauncherSettings().moduleLibrary;
  // Outside an installation the module keeps its bare name and the current directory is untouched.
  if (!runsInstalled())
    return {launcherSettingsPath(), moduleName};
  const QDir system(systemSettingsDirectory());
  const QString settings = system.filePath(kSettingsFile);
  // The settings hold the shared database password: they stay in the one file the
  // administrator keeps, never copied into each user's folder.
  requireReadable(settings);
  const QString folder = userWorkingFolder(qEnvironmentVariable("XDG_DATA_HOME"), QDir::homePath());
  // The settings file is named as the exception to the seeding.
  seedWorkingFolder(system.path(), folder, {kSettingsFile});
  if (!QDir::setCurrent(folder))
    throw AppError(QStringLiteral("Não foi possível entrar na pasta de trabalho %1.").arg(QDir::toNativeSeparators(folder)));
  return {settings, QDir(installedModuleDirectory()).filePath(moduleName)};
}
