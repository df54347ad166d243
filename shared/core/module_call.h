#pragma once

#include "shared/core/session.h"

#include <QString>

// The calling convention of the suite's module entries.
#if defined(_WIN32) && (defined(_M_IX86) || defined(__i386__))
#define SUITE_CALL __stdcall
#else
#define SUITE_CALL
#endif

// Opens another module of the suite: loads its library (beside this program first, then
// the usual search order), calls its entry with the login in Windows-1252 and unloads
// it. A missing library or entry does nothing and says nothing.
void callModule(const QString& library, const char* entry, const SuiteLogin& login);
// The same with the type value between `banco` and `bd`.
void callModule(const QString& library, const char* entry, const SuiteLogin& login, const QString& type);
