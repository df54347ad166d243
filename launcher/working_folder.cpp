#include "launcher/working_folder.h"

#include "platform/private_file.h"
#include "shared/core/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace {

constexpr QFileDevice::Permissions kOwnerOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

QString unreadable(const QString& file) {
  return QStringLiteral("Não foi possível ler %1. Peça ao administrador que inclua seu usuário no grupo lanvero.")
      .arg(QDir::toNativeSeparators(file));
}

void makeFolder(const QString& target) {
  const QFileInfo folder(target);
  if (folder.isDir())
    return;
  const QDir parent = folder.absoluteDir();
  if (!QDir().mkpath(parent.path()) || !parent.mkdir(folder.fileName(), kOwnerOnlyFolder))
    throw AppError(QStringLiteral("Não foi possível criar a pasta de trabalho %1.").arg(QDir::toNativeSeparators(target)));
}

// Written whole or not at all, so an interrupted copy never leaves a cut file that the
// next start would take for the user's own.
void copyOwnerOnly(const QString& from, const QString& to) {
  QFile source(from);
  if (!source.open(QIODevice::ReadOnly))
    throw AppError(unreadable(from));
  const QByteArray content = source.readAll();
  QSaveFile copy(to);
  if (!copy.open(QIODevice::WriteOnly) || !keepToOwner(copy) || copy.write(content) != content.size() || !copy.commit())
    throw AppError(QStringLiteral("Não foi possível copiar %1 para a pasta de trabalho %2.")
                       .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(QFileInfo(to).path())));
}

// What dpkg leaves beside a configuration file the administrator changed is no setting of
// the user's, and keeps the package's permissions, which may not let him read it.
bool packagingLeftover(const QString& name) {
  static const QStringList suffixes = {QStringLiteral(".dpkg-dist"), QStringLiteral(".dpkg-old"),
                                       QStringLiteral(".dpkg-new"), QStringLiteral(".dpkg-tmp")};
  return std::any_of(suffixes.begin(), suffixes.end(), [&](const QString& suffix) { return name.endsWith(suffix); });
}

}  // namespace

void requireReadable(const QString& file) {
  QFile settings(file);
  if (settings.exists() && !settings.open(QIODevice::ReadOnly))
    throw AppError(unreadable(file));
}

QString userWorkingFolder(const QString& xdgDataHome, const QString& home) {
  const QString dataHome =
      QDir::isAbsolutePath(xdgDataHome) ? xdgDataHome : QDir(home).filePath(QStringLiteral(".local/share"));
  return QDir::cleanPath(QDir(dataHome).filePath(QStringLiteral("lanvero")));
}

void seedWorkingFolder(const QString& source, const QString& target, const QStringList& keptBack) {
  makeFolder(target);
  const QDir from(source);
  const QDir to(target);
  for (const QString& name : from.entryList(QDir::Files, QDir::Name)) {
    if (!keptBack.contains(name) && !packagingLeftover(name) && !QFileInfo::exists(to.filePath(name)))
      copyOwnerOnly(from.filePath(name), to.filePath(name));
  }
}
