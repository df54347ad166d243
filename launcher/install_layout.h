#pragma once

class QString;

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
