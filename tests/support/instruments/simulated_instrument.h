#pragma once

#include <deque>

#include <QByteArray>

#include "platform/clock.h"

namespace selvanix {

// An instrument as its cable sees it: bytes in, bytes out, and time going by. It neither waits nor knows what
// carries the bytes, so the same one answers in process, on a pseudo-terminal and on the stand-in USB.
class SimulatedInstrument {
 public:
  virtual ~SimulatedInstrument() = default;

  // For the carriers: brings the instrument up to `now`, hands it what the PC has sent since the last call,
  // and gives back what it has sent meanwhile.
  QByteArray Exchange(QByteArrayView fromPc, Milliseconds now);

  // Everything that the PC has ever sent.
  const QByteArray& Received() const { return received_; }

  // Sends after the delay, and never ahead of what was sent before. A test may put in bytes of its own.
  void Send(QByteArrayView bytes, Milliseconds delay = {});

 protected:
  virtual void OnByte(quint8 byte) = 0;

  // Called at every exchange, before its bytes. Any amount of time may have passed since the last.
  virtual void OnTime() {}

  Milliseconds Now() const { return now_; }

 private:
  struct Transmission {
    Milliseconds due;
    QByteArray bytes;
  };

  std::deque<Transmission> outgoing_;
  QByteArray received_;
  Milliseconds now_{0};
};

}  // namespace selvanix
