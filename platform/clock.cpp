/*
 * Keeps one process-wide clock pointer, starting at the system clock; an installed replacement is
 * borrowed and never deleted here.
 */
#include "platform/clock.h"

namespace {

class SystemClock final : public Clock {
public:
  QDateTime now() const override { return QDateTime::currentDateTime(); }
};

SystemClock systemClock;
Clock* current = &systemClock;

}  // namespace

Clock& currentClock() { return *current; }

void installClock(Clock* replacement) { current = replacement ? replacement : &systemClock; }
