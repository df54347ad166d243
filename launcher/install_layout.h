#pragma once

#include <QString>

// Built into a Debian package the program lives in a system folder it may not write to:
// it then reads its defaults from the system settings folder and keeps every file of the
// user in a folder of his own. Run from a build tree it keeps working beside itself.
bool runsInstalled();

// Where the package puts the default settings and the company's public key (/etc/lanvero).
QString systemSettingsDirectory();

// How a new release reaches this installation: a build tree runs the company's updater;
// an installed launcher cannot replace its own files and has the system install the
// company's package instead, with the administrator's consent.
enum class UpdateRoad { Updater, Package };
UpdateRoad updateRoad();

// The package's root helper that checks and installs a downloaded package
// (/usr/libexec/lanvero/instalar-atualizacao); pkexec starts it.
QString packageInstallerPath();
// The private folder the package puts the module library in.
QString installedModuleDirectory();

// Where the launcher finds its settings and the module.
struct LauncherPlaces {
  QString settingsFile;   // Lanvero.ini
  QString moduleLibrary;  // the module library's name as the module call takes it
};

// From a build tree both are beside the program and the current directory stays as it is.
// Installed, the settings are the administrator's, read where they are in the system
// settings folder (so the files they name, the public key among them, are found there
// too), and the user's own folder (launcher/working_folder.h) is seeded from the other
// files of that folder and becomes the current directory. Throws AppError with a message
// for the user when the folder cannot be made or seeded or the settings cannot be read.
LauncherPlaces prepareLauncherPlaces();
