#pragma once

#include <QDateTime>

// The local date and time the module reads. Tests install a clock they set themselves.
class Clock {
public:
  virtual ~Clock() = default;
  virtual QDateTime now() const = 0;
  QDate today() const { return now().date(); }
};

Clock& currentClock();
// Installs the clock every later call of currentClock() answers with; nullptr restores the system clock.
void installClock(Clock* replacement);
