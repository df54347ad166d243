/*
 * Runs the package installer as a separate process and compares its exit code and error text with
 * what each prepared package should give. A test writes a package and its signature into one
 * temporary folder, passes their paths on the command line, and reads the result back as an
 * Answer. A second temporary folder serves as the helper's TMPDIR, so a copy it leaves behind
 * shows up there. Exit code 0 stands for an accepted package, 1 for a refused one and 2 for a
 * command line the helper does not take.
 */
#include "tests/launcher/launcher_fixture.h"
#include "tests/support/files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct Answer {
  int exitCode = -1;
  QString output;
  QString errors;
};

// The helper's checks alone, against the test's own key pair and installed version, with
// its working copies in a folder the test can look into.
class PackageInstaller : public ::testing::Test {
protected:
  // Blocks until the helper ends, for at most 30 seconds. The wait is checked with EXPECT because
  // gtest's ASSERT macros cannot be used in a function that returns a value.
  Answer run(const QStringList& arguments, const QString& workingDirectory = QString()) {
    QProcess helper;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set only in the copy of the environment given to the child, so the test process keeps its
    // own temporary folder.
    environment.insert(QStringLiteral("TMPDIR"), copies.path());
    helper.setProcessEnvironment(environment);
    // By default the helper runs inside the folder that holds the packages, so a relative name
    // would find a real file there.
    helper.setWorkingDirectory(workingDirectory.isEmpty() ? files.path() : workingDirectory);
    helper.start(packageInstaller(), arguments);
    EXPECT_TRUE(helper.waitForFinished(30000));
    return {helper.exitCode(), QString::fromUtf8(helper.readAllStandardOutput()),
            QString::fromUtf8(helper.readAllStandardError())};
  }
  // An empty installed version is still passed as an argument of its own after --installed; it
  // stands for a system without the package.
  Answer check(const QString& package, const QString& signature, const QString& installed = QStringLiteral("2.0.2")) {
    return run({QStringLiteral("--check"), QStringLiteral("--key"), SigningKeys::company().publicKey(),
                QStringLiteral("--installed"), installed, package, signature});
  }
  // A package written into the test's folder and signed with the company's key.
  QString signedPackage(const QString& name, const QString& version, const QString& file = QStringLiteral("lanvero.deb")) {
    // The cases below count on publish leaving a company signature at the same path with .sig
    // added.
    const QString path = files.filePath(file);
    publish(path, debianPackage(name, version));
    return path;
  }
  bool copiesLeft() const { return !QDir(copies.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot); }

  QTemporaryDir files;
  QTemporaryDir copies;
};

TEST_F(PackageInstaller, TakesOnlyANewerLanveroSignedByTheCompany) {
  // The %1 stays open here because the package's path is known only once the case's prepare has
  // run.
  const QString refusedSignature =
      QStringLiteral("instalar-atualizacao: o pacote %1 não tem uma assinatura válida da empresa: nada foi instalado.\n");
  const struct {
    const char* what;
    // Called inside the loop and not while the table is built: most cases write the same
    // lanvero.deb, and the folder is emptied after each one.
    std::function<QString()> prepare;  // answers the package's path; its .sig beside it
    // The package must be strictly newer than this, by Debian's ordering. 2.0.2 against 2.0.2 is
    // refused, and so is 2.0.10~rc1 against 2.0.10, because a tilde sorts before the end of the
    // version.
    QString installed;
    int exitCode;
    QString errors;  // %1: the package's path
  } cases[] = {
      {"a newer release", [this] { return signedPackage("lanvero", "2.0.3"); }, "2.0.2", 0, ""},
      {"a newer release, nothing installed yet",
       [this] { return signedPackage("lanvero", "2.0.3"); }, "", 0, ""},
      {"a folder with spaces",
       [this] {
         // The folder has to exist before the package is written into it. Both the folder and the
         // file name hold a space, so a path split at spaces would fail this case.
         EXPECT_TRUE(QDir(files.path()).mkpath(QStringLiteral("pasta com espaço")));
         return signedPackage("lanvero", "2.1", QStringLiteral("pasta com espaço/lanvero 2.1.deb"));
       },
       "2.0.2", 0, ""},
      {"the signature of other bytes",
       [this] {
         const QString path = signedPackage("lanvero", "2.0.3");
         // Both files carry a genuine company signature; only the pairing is wrong once the second
         // signature takes the place of the first.
         publish(path + QStringLiteral(".outro"), debianPackage("lanvero", "2.0.4"));
         // QFile::copy does not overwrite an existing file, so the first signature must go before
         // the other can take its name.
         QFile::remove(path + QStringLiteral(".sig"));
         QFile::copy(path + QStringLiteral(".outro.sig"), path + QStringLiteral(".sig"));
         return path;
       },
       "2.0.2", 1, refusedSignature},
      {"signed by another key",
       [this] {
         const QString path = files.filePath(QStringLiteral("lanvero.deb"));
         // Written without publish, so the only signature beside the package is the stranger's.
         writeFile(path, debianPackage("lanvero", "2.0.3"));
         SigningKeys::stranger().sign(path);
         return path;
       },
       "2.0.2", 1, refusedSignature},
      {"cut after signing",
       [this] {
         const QString path = signedPackage("lanvero", "2.0.3");
         QFile file(path);
         // The signature still belongs to the full length, so half the bytes can no longer match
         // it.
         EXPECT_TRUE(file.resize(file.size() / 2));
         return path;
       },
       "2.0.2", 1, refusedSignature},
      {"a signature cut short",
       [this] {
         const QString path = signedPackage("lanvero", "2.0.3");
         QFile signature(path + QStringLiteral(".sig"));
         // The signature file still exists, so the expected refusal is the one for an invalid
         // signature and not the one for a missing file.
         EXPECT_TRUE(signature.resize(63));
         return path;
       },
       "2.0.2", 1, refusedSignature},
      {"no signature",
       [this] {
         const QString path = signedPackage("lanvero", "2.0.3");
         QFile::remove(path + QStringLiteral(".sig"));
         return path;
       },
       "2.0.2", 1, "instalar-atualizacao: %1.sig não existe ou não é um arquivo: nada foi instalado.\n"},
      {"another program's package", [this] { return signedPackage("quintora-extra", "9.0"); },
       "2.0.2", 1, "instalar-atualizacao: o pacote assinado é quintora-extra, não lanvero: nada foi instalado.\n"},
      {"a signed file that is no package",
       [this] {
         const QString path = files.filePath(QStringLiteral("lanvero.deb"));
         // The signature is valid here, so the refusal has to come from the check of the file's
         // format, and the .deb ending alone does not satisfy it.
         publish(path, "#!/bin/sh\necho nada\n");
         return path;
       },
       "2.0.2", 1, "instalar-atualizacao: o arquivo assinado %1 não é um pacote Debian: nada foi instalado.\n"},
      {"the installed release again", [this] { return signedPackage("lanvero", "2.0.2"); },
       "2.0.2", 1,
       "instalar-atualizacao: o pacote assinado traz a versão 2.0.2, que não é mais nova que a instalada (2.0.2): "
       "nada foi instalado.\n"},
      {"an older release", [this] { return signedPackage("lanvero", "2.0.1"); }, "2.0.2", 1,
       "instalar-atualizacao: o pacote assinado traz a versão 2.0.1, que não é mais nova que a instalada (2.0.2): "
       "nada foi instalado.\n"},
      {"an older release by Debian's order", [this] { return signedPackage("lanvero", "2.0.10~rc1"); },
       "2.0.10", 1,
       "instalar-atualizacao: o pacote assinado traz a versão 2.0.10~rc1, que não é mais nova que a instalada "
       "(2.0.10): nada foi instalado.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString package = c.prepare();
    const Answer answer = check(package, package + QStringLiteral(".sig"), c.installed);
    EXPECT_EQ(answer.exitCode, c.exitCode);
    // QString::arg warns when the text has no placeholder, so it is called only where %1 occurs.
    // Accepted cases expect an empty text, which means the helper must write nothing to standard
    // error.
    EXPECT_EQ(answer.errors, c.errors.contains(QStringLiteral("%1")) ? c.errors.arg(package) : c.errors);
    // Only the start of the line is compared; what follows the package name is left open.
    if (c.exitCode == 0) {
      EXPECT_TRUE(answer.output.startsWith(QStringLiteral("instalar-atualizacao: o pacote %1 está assinado pela empresa: "
                                                          "seria instalado lanvero ")
                                               .arg(package)))
          << answer.output.toStdString();
    }
    // Holds for accepted and refused packages alike: the helper must clear its working copies on
    // both paths.
    EXPECT_FALSE(copiesLeft());
    // Removes subfolders and old signatures too, so no case sees the files of the one before. The
    // folder is made again at the same path because the next prepare writes into it and the helper
    // starts in it.
    QDir(files.path()).removeRecursively();
    QDir().mkpath(files.path());
  }
}

// What the user hands over is only ever a file to copy: never an option, never split, and
// never relative to a folder the root helper happens to run in.
TEST_F(PackageInstaller, TakesItsFilesOnlyByFullPaths) {
  // The leading dash makes the bare name look like an option, while the full path starts with a
  // slash.
  const QString package = signedPackage("lanvero", "2.0.3", QStringLiteral("-pacote.deb"));
  // The file does exist in the helper's working directory, so the name is refused for being
  // relative and not for being missing. Exit code 1 instead of 2 shows it was read as a path, not
  // as an unknown option.
  const Answer relative = run({QStringLiteral("--check"), QStringLiteral("--key"), SigningKeys::company().publicKey(),
                               QStringLiteral("-pacote.deb"), QStringLiteral("-pacote.deb.sig")});
  EXPECT_EQ(relative.exitCode, 1);
  EXPECT_EQ(relative.errors,
            QStringLiteral("instalar-atualizacao: -pacote.deb não é um caminho absoluto: nada foi instalado.\n"));
  // The same file passes once it is named by its full path.
  const Answer full = check(package, package + QStringLiteral(".sig"));
  EXPECT_EQ(full.exitCode, 0) << full.errors.toStdString();
  EXPECT_FALSE(copiesLeft());
}

// The key and the installed version are the test's own only for a check: an installation
// always takes the administrator's key and the system's package database.
TEST_F(PackageInstaller, AnInstallationTakesNoKeyOrVersionOfTheUser) {
  // Another program's package: whatever went wrong, nothing could be installed here.
  const QString package = signedPackage("quintora-teste", "2.0.3");
  const QString key = SigningKeys::company().publicKey();
  // The first two lists give --key or --installed without --check, and the third puts --check
  // after the files. Each must end in the usage text, so --check does not count in the last place.
  for (const QStringList& arguments : {QStringList{QStringLiteral("--key"), key, package, package + ".sig"},
                                       QStringList{QStringLiteral("--installed"), "1.0", package, package + ".sig"},
                                       QStringList{package, package + ".sig", QStringLiteral("--check")}}) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    const Answer answer = run(arguments);
    // Code 2 tells a rejected command line from a rejected package, which gives 1. The package's
    // wrong name would also be refused, so the code shows which check answered.
    EXPECT_EQ(answer.exitCode, 2);
    EXPECT_TRUE(answer.errors.startsWith(QStringLiteral("uso: instalar-atualizacao"))) << answer.errors.toStdString();
  }
  EXPECT_FALSE(copiesLeft());
}

}  // namespace
