#pragma once

#include <QString>
#include <QStringList>

// Starts a program without waiting for it, in the current directory; false when the
// system could not start it (missing, not executable, not a program).
bool startDetachedProgram(const QString& path);

// How a program that was waited for ended.
struct ProgramRun {
  bool started = false;
  int exitCode = -1;    // -1 when it did not end by itself (crashed, killed)
  QString errorOutput;  // the last part of what it wrote on its error output
};

// Runs a program with its arguments (no shell) and waits until it ends, letting the
// windows repaint meanwhile but taking no input.
ProgramRun runProgramToEnd(const QString& program, const QStringList& arguments);
