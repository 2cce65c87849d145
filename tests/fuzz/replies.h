#pragma once

#include <utility>

#include <QByteArrayList>

#include "support/instruments/simulated_audiometer.h"
#include "support/instruments/simulated_instrument.h"

// An audiometer's side of a conversation as bytes: a reply to each request, whatever that asks. A reply is a
// length and that many bytes. With the top bit of the length set, the next piece follows a moment later.
namespace selvanix::fuzz {

// Gives the replies, and is silent after the last.
class ReplyPlayer final : public SimulatedInstrument {
 public:
  explicit ReplyPlayer(const QByteArray& replies) : rest_(replies) {}

  Milliseconds SilentFor() const { return Now() - lastReply_; }

 private:
  void OnTime() override { requestBegins_ = true; }
  void OnByte(quint8 byte) override;

  QByteArray rest_;
  Milliseconds lastReply_{0};
  bool requestBegins_ = true;
};

// A sound audiometer, whose replies are written down.
class ReplyRecorder final : public SimulatedInstrument {
 public:
  QByteArray Replies() const;

  SimulatedAudiometer audiometer;

 private:
  void OnTime() override { requestBegins_ = true; }
  void OnByte(quint8 byte) override;

  QByteArrayList replies_;
  bool requestBegins_ = true;
};

}  // namespace selvanix::fuzz
