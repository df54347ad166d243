#pragma once

#include "platform/program_start.h"

#include <QString>

// Runs the package's root helper on a downloaded package and its signature through
// pkexec, which first asks the system for the administrator's consent; the launcher waits.
ProgramRun installPackage(const QString& package, const QString& signature);

// What the user is told once it ended, and whether the new release is in place.
struct InstallOutcome {
  bool installed = false;
  QString message;
};
InstallOutcome installOutcome(const ProgramRun& run);
