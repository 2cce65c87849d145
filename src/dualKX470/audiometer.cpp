/*
 * Turns the operations of a hearing test into command frames and writes them to the link. Replies
 * are not awaited here: callers send a request and then ask ReadIfWaiting on later ticks. Two
 * things are remembered between calls, the last session code, which the start commands repeat, and
 * whether the output range is extended.
 */
#include "dualKX470/audiometer.h"

#include <utility>

#include "dualKX470/level_trace.h"

namespace selvanix::kx470 {
namespace {

enum Command : quint8 {
  kControl = 0x10,
  kPause = 0x1D,
  kPresent = 0x1E,
  kTraceRequest = 0x23,
  kIdentificationRequest = 0x25,
  kResponseRequest = 0x28,
  kSessionCode = 0x30,
  kStoredAudiogramRequest = 0x35,
  kCurrentReadingsRequest = 0x36,
};

constexpr int kEndBekesy = 0x04;
constexpr int kToggleRange = 0x15;
constexpr int kRunBekesy = 0x20;
constexpr int kEndOfStoreNumber = 0x37;
constexpr int kCodeFollows = 0x38;
constexpr int kLevelMark = 0x80;
// 1500 ms in units of 60 ms is 25, so the byte is 0x40 + 25 = 0x59.
constexpr int kDuration = 0x40 + kToneDuration / Milliseconds(60);

// A session code travels as quotient and remainder: 1234 is sent as 4 and 234, since 4 * 250 + 234
// = 1234.
constexpr int kCodeBase = 250;
constexpr int kNormalOutputLimit = 80;  // dB HL

int EarCode(Ear ear) { return ear == Ear::Left ? 0x18 : 0x19; }

}  // namespace

void Audiometer::RequestIdentification() { Send(kIdentificationRequest); }

void Audiometer::SendSessionCode(int sessionCode) {
  sessionCode_ = sessionCode;
  Send(kSessionCode, {sessionCode_ / kCodeBase, sessionCode_ % kCodeBase});
}

void Audiometer::SendStart() {
  Send(kControl, {kCodeFollows, sessionCode_ / kCodeBase, sessionCode_ % kCodeBase});
}

void Audiometer::SendSingleFrequencyStart() {
  Send(kPresent, {kCodeFollows, sessionCode_ / kCodeBase, sessionCode_ % kCodeBase});
}

void Audiometer::PresentTone(Channel channel, int level) {
  const int ear = EarCode(channel.ear);
  const int frequency = FrequencyCode(channel.frequency);
  const int levelByte = kLevelMark | LevelCode(level);
  const bool needsRange = level > kNormalOutputLimit;
  // The range command is a toggle, so it may be sent only when the need changes; one too many
  // would invert the range. From the normal range, levels 75, 85, 90 and 70 send it with 85 and
  // again with 70. A level of exactly 80 still needs no extension.
  if (std::exchange(rangeExtended_, needsRange) == needsRange) {
    Send(kPresent, {ear, frequency, levelByte, kDuration});
  } else {
    Send(kPresent, {ear, frequency, kToggleRange, levelByte, kDuration});
  }
}

void Audiometer::RequestResponse() { Send(kResponseRequest); }

void Audiometer::ReleaseRangeSwitch() {
  if (std::exchange(rangeExtended_, false)) Send(kPresent, {kToggleRange});
}

void Audiometer::SendEnd() {
  // The toggle travels inside the end command, so a test that finishes at a high level does not
  // leave the range extended.
  if (std::exchange(rangeExtended_, false)) {
    Send(kControl, {kToggleRange});
  } else {
    Send(kControl);
  }
}

// Takes a level code, where PresentTone takes a level and converts it.
void Audiometer::SendBekesyStep(Channel channel, int startCode) {
  Send(kPresent,
       {EarCode(channel.ear), kLevelMark | startCode, FrequencyCode(channel.frequency), kRunBekesy});
}

void Audiometer::RequestTrace() { Send(kTraceRequest); }

void Audiometer::SendBekesyPause() { Send(kPause, {kPresent}); }

void Audiometer::SendBekesyEnd() { Send(kControl, {kEndBekesy}); }

void Audiometer::RequestReadings(int storeNumber) {
  if (storeNumber == 0) {
    Send(kCurrentReadingsRequest);
  } else {
    Send(kStoredAudiogramRequest, {storeNumber, kEndOfStoreNumber});
  }
}

std::optional<QByteArray> Audiometer::ReadIfWaiting(qsizetype count) {
  // Nothing is taken from the link until the full count is there, so a partial reply stays for the
  // next tick.
  if (link_.GetLinkRxCount() < count) return std::nullopt;
  const QByteArray bytes = link_.ReadLink(count);
  return bytes.size() == count ? std::optional(bytes) : std::nullopt;
}

// A frame that cannot be written shows as a reply that never comes.
void Audiometer::Send(quint8 command, std::initializer_list<int> parameters) {
  QByteArray bytes;
  // One byte is sent per parameter, so values have to lie between 0 and 255.
  for (const int parameter : parameters) bytes += static_cast<char>(parameter);
  link_.WriteLink(instrument::CommandFrame(command, bytes));
}

}  // namespace selvanix::kx470
