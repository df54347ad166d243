#pragma once

#include <QString>

// Size in bytes of a file opened for reading; throws AppError when it cannot be opened.
qint64 fileSize(const QString& path);
