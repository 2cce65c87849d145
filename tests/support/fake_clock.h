#pragma once

#include <functional>

#include "platform/clock.h"

namespace selvanix {

// A clock that moves only when somebody waits. It starts at 10:30:00 on 15 June 2020.
class FakeClock final : public Clock {
 public:
  QDateTime Now() const override { return start_.addSecs(elapsed_.count() / 1000); }
  Milliseconds Elapsed() const override { return elapsed_; }
  void Wait(Milliseconds duration) override { Advance(duration); }
  void Sleep(Milliseconds duration) override { Advance(duration); }

  void Advance(Milliseconds duration) {
    elapsed_ += std::max(duration, shortestWait);
    if (onAdvance) onAdvance();
  }

  // What even letting the pending events through takes.
  Milliseconds shortestWait{0};

  // What happens while the program waits: an instrument answers, the user presses Stop.
  std::function<void()> onAdvance;

 private:
  QDateTime start_{QDate(2020, 6, 15), QTime(10, 30)};
  Milliseconds elapsed_{0};
};

}  // namespace selvanix
