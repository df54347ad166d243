/*
 * Forwards the host's nine texts, in the same order, to runModule, which does the work and whose
 * answer goes back unchanged.
 */
#include "module/entry.h"

#include "module/module_entry.h"

extern "C" int SUITE_CALL abrirquintora(const char* permi, const char* base, const char* usuario,
                                        const char* servidoru, const char* servidors, const char* porta,
                                        const char* banco, const char* tipo, const char* bd) {
  return runModule(permi, base, usuario, servidoru, servidors, porta, banco, tipo, bd);
}
