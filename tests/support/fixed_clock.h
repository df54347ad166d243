#pragma once

#include "platform/clock.h"

// A clock that stays where the test puts it; installed while it lives.
class FixedClock final : public Clock {
public:
  explicit FixedClock(const QDateTime& start) : now_(start) { installClock(this); }
  ~FixedClock() override { installClock(nullptr); }

  QDateTime now() const override { return now_; }
  void set(const QDateTime& value) { now_ = value; }
  void advanceSeconds(int seconds) { now_ = now_.addSecs(seconds); }

private:
  QDateTime now_;
};
