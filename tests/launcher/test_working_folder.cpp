/*
 * Checks where the launcher keeps its files, how the user's working folder is filled from the
 * administrator's and what the user is told when that fails. The fixture stands two temporary
 * folders in for the system folder and the home, so the seeding tests touch no real settings.
 * seedWorkingFolder runs between them, and the tests then compare contents, permissions and names.
 * Failures come as AppError, which messageOf turns into text.
 */
#include "launcher/install_layout.h"
#include "launcher/working_folder.h"
#include "shared/core/errors.h"
#include "tests/support/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

constexpr QFileDevice::Permissions kOwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// Mode 0700 against 0600 for files: without the execute bit not even the owner could enter the
// folder.
constexpr QFileDevice::Permissions kOwnerOnlyFolder = kOwnerOnlyFile | QFileDevice::ExeOwner;

QFileDevice::Permissions modeOf(const QString& path) {
  // Qt adds the user's own bits, which the file system does not keep.
  return QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

// Gives a fixed text when nothing is thrown, so one comparison covers both outcomes. Only AppError
// is caught; another exception goes on and fails the test.
QString messageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const AppError& e) {
    return e.text();
  }
  return QStringLiteral("<no message>");
}

// Root reads every file; the case of a user outside the group needs another user, so a
// root run looks at the files as nobody for a while.
class AsOrdinaryUser {
public:
  AsOrdinaryUser() {
    if (geteuid() == 0) {
      // The group goes first: once the user is no longer root, the process has no right to change
      // its group.
      dropped_ = setegid(65534) == 0 && seteuid(65534) == 0;
      EXPECT_TRUE(dropped_);
    }
  }
  ~AsOrdinaryUser() {
    if (dropped_) {
      // The way back is the reverse: root's user first, whose rights then serve to restore the
      // group.
      EXPECT_EQ(seteuid(0), 0);
      EXPECT_EQ(setegid(0), 0);
    }
  }

private:
  // Stays false in a run that is not root's, where the destructor has nothing to restore.
  bool dropped_ = false;
};

class WorkingFolder : public ::testing::Test {
protected:
  QString source(const QString& name) const { return QDir(system.path()).filePath(name); }
  // Only names the path and makes nothing; without a name it answers the working folder itself.
  QString target(const QString& name = QString()) const {
    return QDir(home.filePath(QStringLiteral(".local/share/lanvero"))).filePath(name);
  }

  QTemporaryDir system;  // the administrator's folder
  QTemporaryDir home;
};

// The slash at the end of /srv/dados/ must not be doubled, and an unset variable arrives here as
// an empty text.
TEST(UserWorkingFolder, FollowsTheXdgDataHome) {
  struct Case {
    const char* what;
    const char* xdgDataHome;
    const char* folder;
  };
  for (const Case& c : {Case{"set", "/srv/dados/", "/srv/dados/lanvero"},
                        Case{"unset", "", "/home/ana/.local/share/lanvero"},
                        Case{"relative, which XDG says to ignore", "dados", "/home/ana/.local/share/lanvero"}})
    EXPECT_EQ(userWorkingFolder(QString::fromLatin1(c.xdgDataHome), QStringLiteral("/home/ana")),
              QString::fromLatin1(c.folder))
        << c.what;
}

TEST_F(WorkingFolder, TheFirstStartMakesAnOwnerOnlyFolderWithOwnerOnlyCopies) {
  writeFile(source(QStringLiteral("quintora.ini")), "[banco]\nwsrep_sync_wait=1\n");
  writeFile(source(QStringLiteral("Nubra")), "10.0.0.5");
  writeFile(source(QStringLiteral("Lanvero.ini")), "[database]\npassword=segredo\n");
  writeFile(source(QStringLiteral(".Lanvero.ini.swp")), "editor");
  writeFile(source(QStringLiteral("quintora.ini.dpkg-dist")), "[banco]\n");
  // Of the six entries only quintora.ini and Nubra are to be copied. The hidden file, the
  // .dpkg-dist file, the folder and the name given as left out stay behind.
  ASSERT_TRUE(QDir(system.path()).mkdir(QStringLiteral("modelos")));

  seedWorkingFolder(system.path(), target(), {QStringLiteral("Lanvero.ini")});

  EXPECT_EQ(modeOf(target()), kOwnerOnlyFolder);
  for (const char* name : {"quintora.ini", "Nubra"}) {
    const QString copy = target(QString::fromLatin1(name));
    EXPECT_EQ(readFile(copy), readFile(source(QString::fromLatin1(name)))) << name;
    EXPECT_EQ(modeOf(copy), kOwnerOnlyFile) << name;
  }
  // Hidden entries are listed too, or a copied .swp file would go unnoticed.
  EXPECT_EQ(QDir(target()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList({QStringLiteral("Nubra"), QStringLiteral("quintora.ini")}));
}

TEST_F(WorkingFolder, LaterStartsKeepWhatTheUserHasAndBringWhatHeLacks) {
  writeFile(source(QStringLiteral("quintora.ini")), "[banco]\n");
  writeFile(source(QStringLiteral("Nubra")), "10.0.0.5");
  seedWorkingFolder(system.path(), target());
  // The user's own file now differs from both the old and the new system file, so the check below
  // tells which of the three survived.
  writeFile(target(QStringLiteral("quintora.ini")), "[banco]\nwsrep_sync_wait=1\n");
  ASSERT_TRUE(QFile::remove(target(QStringLiteral("Nubra"))));
  writeFile(source(QStringLiteral("quintora.ini")), "[banco]\ntls=required\n");
  writeFile(source(QStringLiteral("Nubra")), "10.0.0.6");
  writeFile(source(QStringLiteral("padraorel.jpg")), "logo");

  seedWorkingFolder(system.path(), target());

  EXPECT_EQ(readFile(target(QStringLiteral("quintora.ini"))), QByteArray("[banco]\nwsrep_sync_wait=1\n"));
  EXPECT_EQ(readFile(target(QStringLiteral("Nubra"))), QByteArray("10.0.0.6"));
  EXPECT_EQ(readFile(target(QStringLiteral("padraorel.jpg"))), QByteArray("logo"));
}

TEST_F(WorkingFolder, WhatCannotBeReadOrMadeGivesTheUserAMessage) {
  const QString settings = source(QStringLiteral("quintora.ini"));
  writeFile(settings, "[banco]\n");
  ASSERT_TRUE(QFile::setPermissions(settings, {}));
  // Others may enter and list the system folder, so the failure comes from the file itself and not
  // from its folder.
  ASSERT_TRUE(QFile::setPermissions(system.path(), kOwnerOnlyFolder | QFileDevice::ReadOther | QFileDevice::ExeOther));
  const QString unreadable = QStringLiteral("Não foi possível ler %1. Peça ao administrador que inclua seu usuário no "
                                            "grupo lanvero.")
                                 .arg(settings);
  ASSERT_TRUE(QDir().mkdir(home.filePath(QStringLiteral("pasta"))));
  ASSERT_TRUE(QFile::setPermissions(home.path(), kOwnerOnlyFolder | QFileDevice::ExeOther));
  // Others may write in pasta, so the working folder can be made there and reading the source is
  // what fails.
  ASSERT_TRUE(QFile::setPermissions(home.filePath(QStringLiteral("pasta")), kOwnerOnlyFolder | QFileDevice::WriteOther |
                                                                                   QFileDevice::ExeOther));
  {
    // Lasts to the end of this block; the checks after it run as the starting user again.
    const AsOrdinaryUser outsider;
    EXPECT_EQ(messageOf([&] { seedWorkingFolder(system.path(), home.filePath(QStringLiteral("pasta/lanvero"))); }),
              unreadable);
    EXPECT_EQ(messageOf([&] { requireReadable(settings); }), unreadable);
  }
  EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("pasta/lanvero/quintora.ini"))));
  // This file was never written: requireReadable lets a missing file pass and complains only of
  // one that is there but cannot be read.
  EXPECT_EQ(messageOf([&] { requireReadable(source(QStringLiteral("Lanvero.ini"))); }), QStringLiteral("<no message>"));

  // A plain file stands where the parent folder should be, which stops even root from making the
  // folder.
  writeFile(home.filePath(QStringLiteral("arquivo")), "not a folder");
  const QString blocked = home.filePath(QStringLiteral("arquivo/lanvero"));
  EXPECT_EQ(messageOf([&] { seedWorkingFolder(system.path(), blocked); }),
            QStringLiteral("Não foi possível criar a pasta de trabalho %1.").arg(blocked));
}

// From a build tree the launcher works beside itself, as always: nothing is made in the
// user's data folder and the current directory stays.
TEST_F(WorkingFolder, FromTheBuildTreeEverythingStaysBesideTheProgram) {
  const QString before = QDir::currentPath();
  // Set only around the call. If the launcher did choose the user's data folder, its files would
  // land in the temporary home, where the last check would find them.
  qputenv("XDG_DATA_HOME", home.path().toUtf8());
  const LauncherPlaces places = prepareLauncherPlaces();
  qunsetenv("XDG_DATA_HOME");
  EXPECT_FALSE(runsInstalled());
  EXPECT_EQ(places.settingsFile, QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Lanvero.ini")));
  EXPECT_EQ(places.moduleLibrary, QStringLiteral("quintora.dll"));
  EXPECT_EQ(QDir::currentPath(), before);
  EXPECT_TRUE(QDir(home.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

}  // namespace
