/*
 * Calls a C function in another library, found by name at run time. callModule puts the login
 * texts in the order of the entry's parameters and picks the signature with eight or nine of them;
 * callEntry then loads the library, encodes the texts, makes the call and unloads. The int that
 * the entry returns is not passed on.
 */
#include "shared/core/module_call.h"

#include "platform/codepage.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <array>
#include <tuple>

namespace {

using EightValues = int(SUITE_CALL*)(const char*, const char*, const char*, const char*, const char*,
                                     const char*, const char*, const char*);
using NineValues = int(SUITE_CALL*)(const char*, const char*, const char*, const char*, const char*,
                                    const char*, const char*, const char*, const char*);

bool load(QLibrary& library, QString name) {
#ifndef Q_OS_WIN
  // The suite names its modules by their Windows file names; QLibrary adds this platform's.
  if (name.endsWith(QStringLiteral(".dll"), Qt::CaseInsensitive))
    name.chop(4);
#endif
  const QString besideProgram = QDir(QCoreApplication::applicationDirPath()).filePath(name);
  library.setFileName(besideProgram);
  if (library.load())
    return true;
  library.setFileName(name);
  return library.load();
}

// std::apply makes the compiler check that Entry takes N texts, but the cast cannot check the real
// function: Entry must match what the library exports.
template <class Entry, std::size_t N>
void callEntry(const QString& libraryName, const char* entry, const std::array<QString, N>& texts) {
  QLibrary library;
  if (!load(library, libraryName))
    return;
  if (auto function = reinterpret_cast<Entry>(library.resolve(entry))) {
    // These arrays own the bytes whose pointers the entry receives, so the pointers are valid only
    // until the call returns.
    std::array<QByteArray, N> bytes;
    for (std::size_t i = 0; i < N; ++i)
      bytes[i] = cp1252::encode(texts[i]);
    std::apply([function](const auto&... b) { function(b.constData()...); }, bytes);
  }
  library.unload();
}

}  // namespace

void callModule(const QString& library, const char* entry, const SuiteLogin& login) {
  callEntry<EightValues, 8>(library, entry,
                            {login.permi, login.base, login.usuario, login.servidoru, login.servidors,
                             login.porta, login.banco, login.bd});
}

void callModule(const QString& library, const char* entry, const SuiteLogin& login, const QString& type) {
  callEntry<NineValues, 9>(library, entry,
                           {login.permi, login.base, login.usuario, login.servidoru, login.servidors,
                            login.porta, login.banco, type, login.bd});
}
