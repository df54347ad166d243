/*
 * Limits files to reading and writing by their owner; permissions are set again after opening
 * because an existing file keeps its old ones.
 */
#include "platform/private_file.h"

#include <QFile>

namespace {
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}  // namespace

bool openOwnerOnly(QFile& file) {
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, kOwnerOnly))
    return false;
  if (keepToOwner(file))
    return true;
  file.close();
  return false;
}

bool keepToOwner(QFileDevice& file) { return file.setPermissions(kOwnerOnly); }
