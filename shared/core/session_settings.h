#pragma once

#include <QString>
#include <optional>

// How the module's database sessions are set up, from section [banco] of quintora.ini in
// the working directory. `wsrep_sync_wait`: on a Galera cluster, what a node waits for
// the others to apply before it runs a statement (1: reads; see the README). Absent, the
// server's own setting holds.
struct SessionSettings {
  std::optional<int> syncWait;
};

// Throws AppError naming the file and the key when the value is not a level (0 to 15).
SessionSettings readSessionSettings(const QString& path);
// quintora.ini of the working directory, the module's own settings file.
QString moduleSettingsPath();
// The settings in quintora.ini of the working directory.
SessionSettings sessionSettings();
