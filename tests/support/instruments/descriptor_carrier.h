#pragma once

#include <QTimer>

#include "support/instruments/simulated_instrument.h"

namespace selvanix {

// Carries an instrument's bytes over a file descriptor, whose other end may be in another process.
class DescriptorCarrier {
 public:
  virtual ~DescriptorCarrier() = default;

  // Moves the bytes both ways. The event loop does so every few milliseconds; a test that never returns to it
  // calls this from its FakeClock.
  void Pump();

 protected:
  DescriptorCarrier(SimulatedInstrument& instrument, const Clock& clock);

  // A descriptor that never blocks, or -1 while nothing is connected.
  virtual int Descriptor() = 0;

  virtual qsizetype WriteSome(int descriptor, QByteArrayView bytes);

 private:
  SimulatedInstrument& instrument_;
  const Clock& clock_;
  QByteArray unsent_;
  QTimer timer_;
};

}  // namespace selvanix
