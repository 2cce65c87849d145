#pragma once

#include <chrono>

#include <QByteArray>

#include "fendra/instrument_identity.h"
#include "fendra/run.h"

namespace selvanix::fendra {

// The exchanges with an audiometer on the open link. Each returns when it is over, and throws Failure when
// the instrument does not play its part.
class Audiometer {
 public:
  explicit Audiometer(const Run& run) : run_(run) {}

  InstrumentIdentity Identify();

  // Readies the instrument for the program that is about to drive it.
  void HandOver();

  QByteArray ReadLastResult(DataFormat format);

 private:
  enum class Command : quint8;

  void Send(Command command, Milliseconds pause = {});
  void SkipLeadBytes();
  QByteArray ReadSerialResult();
  QByteArray ReadUsbResult();

  // Exactly `count` bytes of a result. The failure counts the bytes that came from `detailOffset` on.
  QByteArray Receive(qsizetype count, Milliseconds deadline, int detailOffset = 0);

  // The instruments' time limits count whole seconds, so the first of them may be a short one.
  Milliseconds DeadlineIn(std::chrono::seconds window) const;

  // The number of bytes waiting as soon as it reaches `count`, or else at the deadline.
  int AwaitBytes(qsizetype count, Milliseconds deadline);

  const Run& run_;
};

}  // namespace selvanix::fendra
