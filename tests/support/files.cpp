/*
 * Writes and reads whole files for tests; a failed write is recorded as a test failure but does
 * not stop the caller.
 */
#include "tests/support/files.h"

#include <QFile>
#include <gtest/gtest.h>

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
}

QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
