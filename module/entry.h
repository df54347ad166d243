#pragma once

#include "shared/core/module_call.h"

#if defined(_WIN32)
#define QUINTORA_EXPORT __declspec(dllexport)
#else
#define QUINTORA_EXPORT __attribute__((visibility("default")))
#endif

// The module's one entry: the nine texts of a login session in Windows-1252. Returns 0.
extern "C" QUINTORA_EXPORT int SUITE_CALL abrirquintora(
    const char* permi, const char* base, const char* usuario, const char* servidoru,
    const char* servidors, const char* porta, const char* banco, const char* tipo,
    const char* bd);
