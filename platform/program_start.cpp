/*
 * Starts other programs, either detached or waited for in a local event loop that keeps the
 * caller's windows painting while the error output is collected.
 */
#include "platform/program_start.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>

namespace {

// Enough for the program's last words; a chatty one cannot fill the memory.
constexpr qsizetype kKeptErrorOutput = 64 * 1024;

}  // namespace

bool startDetachedProgram(const QString& path) {
  return QProcess::startDetached(QFileInfo(path).absoluteFilePath(), {});
}

ProgramRun runProgramToEnd(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  QByteArray errors;
  QObject::connect(&process, &QProcess::readyReadStandardError, [&] {
    errors += process.readAllStandardError();
    // Trimmed from the front after each read, so the latest output survives.
    if (errors.size() > kKeptErrorOutput)
      errors = errors.right(kKeptErrorOutput);
  });
  QEventLoop loop;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  process.start(program, arguments);
  if (!process.waitForStarted(-1))
    return {};
  // A program may already have ended during waitForStarted; its finished signal would then have
  // come before the loop ran, and exec would never return.
  if (process.state() != QProcess::NotRunning)
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  errors += process.readAllStandardError();
  ProgramRun run;
  run.started = true;
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.errorOutput = QString::fromUtf8(errors.right(kKeptErrorOutput));
  return run;
}
