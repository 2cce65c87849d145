/*
 * Writes an audiometer's replies down as lengths and bytes, and plays such bytes back in the same
 * order.
 */
#include "fuzz/replies.h"

#include <algorithm>

namespace selvanix::fuzz {

void ReplyPlayer::OnByte(quint8 /*byte*/) {
  constexpr int kMoreFollows = 0x80;
  constexpr Milliseconds kMoment{150};
  // OnTime sets the flag again, so the later bytes of a request get no reply of their own.
  bool goesOn = std::exchange(requestBegins_, false);
  for (Milliseconds delay{0}; goesOn && !rest_.isEmpty(); delay += kMoment) {
    const quint8 head = rest_.front();
    const int length = head & ~kMoreFollows;
    // A head of 0x83 sends 3 bytes and lets the next piece follow 150 ms later. A length beyond
    // the end sends what is left.
    Send(rest_.mid(1, length), delay);
    rest_.remove(0, 1 + length);
    lastReply_ = std::max(lastReply_, Now() + delay);
    goesOn = head & kMoreFollows;
  }
}

QByteArray ReplyRecorder::Replies() const {
  QByteArray bytes;
  for (const QByteArray& reply : replies_) bytes += static_cast<char>(reply.size()) + reply;
  return bytes;
}

void ReplyRecorder::OnByte(quint8 byte) {
  if (std::exchange(requestBegins_, false)) replies_.emplace_back();
  const QByteArray reply = audiometer.Exchange({&byte, 1}, Now());
  replies_.last() += reply;
  Send(reply);
}

}  // namespace selvanix::fuzz
