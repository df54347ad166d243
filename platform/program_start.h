#pragma once

class QString;

// Starts a program without waiting for it, in the current directory; false when the
// system could not start it (missing, not executable, not a program).
bool startDetachedProgram(const QString& path);
