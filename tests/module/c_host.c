/* A host that is not a Qt program: loads the module by file name, calls its entry, unloads
   it, and does it all a second time. The session points at a port nobody listens on, so the
   module shows its connection message, timed to close itself after 15 s. Instead of waiting,
   a small Qt helper, loaded once the module has brought Qt in, presses the message's "Ok" and
   tells what the message showed. */
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

typedef int (*entry_t)(const char*, const char*, const char*, const char*, const char*, const char*,
                       const char*, const char*, const char*);

struct presser {
  void (*watch)(void);
  int (*interval)(void);
  int (*counting)(void);
  const char* (*text)(void);
};

/* The helper stays loaded: Qt, which stays loaded once the module has run, keeps its watch. */
static int load_presser(const char* file, struct presser* p) {
  void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    fprintf(stderr, "%s\n", dlerror());
    return 0;
  }
  p->watch = (void (*)(void))dlsym(library, "watch_timed_messages");
  p->interval = (int (*)(void))dlsym(library, "pressed_message_interval");
  p->counting = (int (*)(void))dlsym(library, "pressed_message_was_counting");
  p->text = (const char* (*)(void))dlsym(library, "pressed_message_text");
  if (!p->watch || !p->interval || !p->counting || !p->text) {
    fprintf(stderr, "%s lacks its functions\n", file);
    return 0;
  }
  p->watch();
  return 1;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: c_host LIBRARY PRESSER\n");
    return 2;
  }
  struct presser presser = {0};
  for (int call = 1; call <= 2; ++call) {
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      fprintf(stderr, "call %d: %s\n", call, dlerror());
      return 1;
    }
    if (!presser.watch && !load_presser(argv[2], &presser))
      return 1;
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
    int interval = presser.interval();
    if (interval != 15000 || !presser.counting() || strncmp(presser.text(), "Erro de conex", 13) != 0) {
      fprintf(stderr, "call %d: expected the connection message counting 15000 ms, saw %d ms%s: \"%s\"\n", call,
              interval, presser.counting() ? "" : " not counting", presser.text());
      return 1;
    }
    if (dlclose(library) != 0) {
      fprintf(stderr, "call %d: %s\n", call, dlerror());
      return 1;
    }
    printf("call %d returned 0; its connection message was timed for %d ms\n", call, interval);
  }
  return 0;
}
