/* A host that is not a Qt program: loads the module by file name, calls its entry, unloads
   it, and does it all a second time. The session points at a port nobody listens on, so the
   module shows its connection message for its full time and returns. */
#include <dlfcn.h>
#include <stdio.h>

typedef int (*entry_t)(const char*, const char*, const char*, const char*, const char*, const char*,
                       const char*, const char*, const char*);

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: c_host LIBRARY\n");
    return 2;
  }
  for (int call = 1; call <= 2; ++call) {
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      fprintf(stderr, "call %d: %s\n", call, dlerror());
      return 1;
    }
    entry_t entry = (entry_t)dlsym(library, "abrirquintora");
    if (!entry) {
      fprintf(stderr, "call %d: no abrirquintora\n", call);
      return 1;
    }
    int result = entry("1324", "127.0.0.1", "REP", "u", "p", "1", "MySQL", "REP", "baseprincipal");
    if (result != 0) {
      fprintf(stderr, "call %d returned %d\n", call, result);
      return 1;
    }
    if (dlclose(library) != 0) {
      fprintf(stderr, "call %d: %s\n", call, dlerror());
      return 1;
    }
    printf("call %d returned 0\n", call);
  }
  return 0;
}
