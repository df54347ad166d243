/* Stands in for the suite's file-manager module that the document search starts: it keeps
   the values of its last call in memory, for the test that loaded it to read back. */
#include <string.h>

#define VALUES 8
#define LONGEST 256

static char received[VALUES][LONGEST];

static void keep(int i, const char* value) {
  strncpy(received[i], value ? value : "", LONGEST - 1);
  received[i][LONGEST - 1] = '\0';
}

int abrirdorvenil(const char* permi, const char* base, const char* usuario, const char* servidoru,
                  const char* servidors, const char* porta, const char* banco, const char* bd) {
  const char* values[VALUES] = {permi, base, usuario, servidoru, servidors, porta, banco, bd};
  for (int i = 0; i < VALUES; ++i)
    keep(i, values[i]);
  return 0;
}

const char* dorvenil_received(int i) { return i >= 0 && i < VALUES ? received[i] : ""; }
