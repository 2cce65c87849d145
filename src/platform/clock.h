#pragma once

#include <chrono>

#include <QDateTime>

namespace selvanix {

using Milliseconds = std::chrono::milliseconds;

// The time of day and every wait, so that a test can run without either.
class Clock {
 public:
  virtual ~Clock() = default;

  // Local time, in whole seconds.
  virtual QDateTime Now() const = 0;

  // Time since an arbitrary start. It never runs backwards or jumps.
  virtual Milliseconds Elapsed() const = 0;

  // Returns when the time has passed, letting window events through meanwhile. With no time to wait it
  // only lets the pending events through.
  virtual void Wait(Milliseconds duration) = 0;

  // Returns when the time has passed. Nothing else runs meanwhile.
  virtual void Sleep(Milliseconds duration) = 0;

  QDate Today() const { return Now().date(); }
};

class SystemClock final : public Clock {
 public:
  QDateTime Now() const override;
  Milliseconds Elapsed() const override;
  void Wait(Milliseconds duration) override;
  void Sleep(Milliseconds duration) override;
};

}  // namespace selvanix
