#pragma once

#if defined(_WIN32)
#define QUINTORA_EXPORT __declspec(dllexport)
#if defined(_M_IX86) || defined(__i386__)
#define QUINTORA_CALL __stdcall
#else
#define QUINTORA_CALL
#endif
#else
#define QUINTORA_EXPORT __attribute__((visibility("default")))
#define QUINTORA_CALL
#endif

// The module's one entry: the nine texts of a login session in Windows-1252. Returns 0.
extern "C" QUINTORA_EXPORT int QUINTORA_CALL abrirquintora(
    const char* permi, const char* base, const char* usuario, const char* servidoru,
    const char* servidors, const char* porta, const char* banco, const char* tipo,
    const char* bd);
