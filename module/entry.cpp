#include "module/entry.h"

extern "C" int QUINTORA_CALL abrirquintora(const char*, const char*, const char*, const char*,
                                           const char*, const char*, const char*, const char*,
                                           const char*) {
  return 0;
}
