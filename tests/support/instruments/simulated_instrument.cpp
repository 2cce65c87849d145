/*
 * Sets the time, lets the instrument catch up, feeds it the PC's bytes one by one and then
 * releases the output that is due.
 */
#include "support/instruments/simulated_instrument.h"

namespace selvanix {

QByteArray SimulatedInstrument::Exchange(QByteArrayView fromPc, Milliseconds now) {
  now_ = now;
  OnTime();
  for (const char byte : fromPc) {
    // Stored before OnByte, which may look at the end of Received().
    received_ += byte;
    OnByte(static_cast<quint8>(byte));
  }

  QByteArray toPc;
  // Stops at the first transmission not yet due, so a delayed reply holds back those sent after
  // it.
  for (; !outgoing_.empty() && outgoing_.front().due <= now_; outgoing_.pop_front()) {
    toPc += outgoing_.front().bytes;
  }
  return toPc;
}

void SimulatedInstrument::Send(QByteArrayView bytes, Milliseconds delay) {
  outgoing_.push_back({now_ + delay, bytes.toByteArray()});
}

}  // namespace selvanix
