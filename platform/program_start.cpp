/*
 * Starts a program detached, its path first made absolute against the current directory.
 */
#include "platform/program_start.h"

#include <QFileInfo>
#include <QProcess>

bool startDetachedProgram(const QString& path) {
  return QProcess::startDetached(QFileInfo(path).absoluteFilePath(), {});
}
