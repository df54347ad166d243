#pragma once

// Runs the module for one login: builds every window, shows the order list modally, frees
// everything. The nine texts are Windows-1252; null counts as empty. Always answers 0, and
// no error escapes to the host.
int runModule(const char* permi, const char* base, const char* usuario, const char* servidoru,
              const char* servidors, const char* porta, const char* banco, const char* tipo,
              const char* bd);
