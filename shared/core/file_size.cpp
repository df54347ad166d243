/*
 * Measures the file through an open handle, which QFile closes on return or throw.
 */
#include "shared/core/file_size.h"

#include "shared/core/errors.h"

#include <QFile>

qint64 fileSize(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw AppError(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(path, file.errorString()));
  return file.size();
}
