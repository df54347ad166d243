#include "launcher/install_layout.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>

bool runsInstalled() {
  return QDir::cleanPath(QCoreApplication::applicationDirPath()) == QStringLiteral(LANVERO_INSTALL_BINDIR);
}

QString systemSettingsDirectory() { return QStringLiteral(LANVERO_INSTALL_SYSCONFDIR "/lanvero"); }

UpdateRoad updateRoad() { return runsInstalled() ? UpdateRoad::Package : UpdateRoad::Updater; }

QString packageInstallerPath() { return QStringLiteral(LANVERO_INSTALL_LIBEXECDIR "/lanvero/instalar-atualizacao"); }
