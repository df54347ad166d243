/*
 * Measures an empty and a filled temporary file, then expects an error for a path that does not
 * exist.
 */
#include "shared/core/errors.h"
#include "shared/core/file_size.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(FileSize, SizeOfAFileAndErrorForAMissingOne) {
  QTemporaryDir dir;
  const QString empty = dir.filePath(QStringLiteral("Rolvant.exe"));
  const QString full = dir.filePath(QStringLiteral("Nubra"));
  QFile(empty).open(QIODevice::WriteOnly);
  {
    QFile f(full);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("192.168.0.10\r\n");
  }
  // The block above has closed the file, so its buffered bytes are on disk: 12 characters plus CR
  // and LF make 14.
  EXPECT_EQ(fileSize(empty), 0);
  EXPECT_EQ(fileSize(full), 14);
  EXPECT_THROW(fileSize(dir.filePath(QStringLiteral("missing.exe"))), AppError);
}

}  // namespace
