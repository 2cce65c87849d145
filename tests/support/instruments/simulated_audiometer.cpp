/*
 * Reads the PC's byte stream as frames and acts on each byte as it comes, since nothing marks a
 * frame's end. Commands are answered at once, while parameters are mostly key presses that set up
 * dialled_, the tone to be sounded next. Tones and Bekesy runs need an accepted session code
 * first. Their results wait in responded_ and traceRecorded_ until the PC asks for them, and a
 * trace grows only as time passes.
 */
#include "support/instruments/simulated_audiometer.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "dualKX470/session_code.h"

namespace selvanix {
namespace {

enum Command : quint8 {
  kControl = 0x10,
  kPause = 0x1D,
  kPresent = 0x1E,
  kTrace = 0x23,
  kIdentify = 0x25,
  kResponse = 0x28,
  kSessionCode = 0x30,
  kStoredReadings = 0x35,
  kCurrentReadings = 0x36,
  kSerialLastResult = 0x3A,
  kUsbLastResult = 0x79,
};

enum Key : quint8 { kRange = 0x15, kLeft = 0x18, kRight = 0x19, kBekesy = 0x20, kCode = 0x38, kTone = 0x59 };

constexpr int kHighBit = 0x80;
constexpr int kNotMeasured = 60;
constexpr int kNormalOutputLimit = 80;
constexpr Milliseconds kTimeBetweenTurns{600};

QByteArray Bytes(std::initializer_list<int> values) {
  QByteArray bytes;
  for (const int value : values) bytes += static_cast<char>(value);
  return bytes;
}

// High byte first: 4660 goes out as 12 34 in hexadecimal.
QByteArray Word(int value) { return Bytes({value >> 8, value}); }

char LevelByte(std::optional<int> level) {
  // Counts steps of 2.5 dB from -10 dB, so 20 dB gives 12 and 25 dB gives 14. The mark for a
  // missing level, 60, equals what 140 dB would give.
  return static_cast<char>(level ? (*level + 10) * 2 / 5 : kNotMeasured);
}

QByteArray EarByEar(const instrument::RecordThresholds& levels) {
  QByteArray bytes;
  for (const auto& ear : {levels.left, levels.right})
    std::ranges::transform(ear, std::back_inserter(bytes), LevelByte);
  return bytes;
}

QByteArray InPairs(const instrument::RecordThresholds& levels) {
  QByteArray bytes;
  for (std::size_t i = 0; i < levels.left.size(); ++i) {
    bytes += Bytes({LevelByte(levels.left[i]), LevelByte(levels.right[i])});
  }
  return bytes;
}

}  // namespace

// A frame has no length and no end: after FF 00 and the command, all is parameters until the next FF.
void SimulatedAudiometer::OnByte(quint8 byte) {
  if (!switchedOn) return;
  // The exchange tells whether the byte before was the lead. Both FF and the byte after it,
  // whatever its value, are therefore dropped and leave the frame empty for the command.
  if (std::exchange(leadSeen_, byte == 0xFF && !ExpectsData()) || leadSeen_) {
    frame_.clear();
    return;
  }
  frame_ += static_cast<char>(byte);
  if (frame_.size() == 1) {
    OnCommand();
  } else {
    OnParameter(byte);
  }
}

// The two bytes of a session code may have any value, FF among them.
bool SimulatedAudiometer::ExpectsData() const {
  if (frame_.startsWith(kSessionCode)) return frame_.size() < 3;
  // Here the two data bytes follow the kCode key, so the frame is complete at four bytes instead
  // of three.
  return frame_.size() >= 2 && frame_[1] == kCode && frame_.size() < 4;
}

void SimulatedAudiometer::OnCommand() {
  switch (static_cast<quint8>(frame_[0])) {
    case kIdentify:
      return Send(Identity());
    case kSerialLastResult:
      return Send(Word(0) + EarByEar(readings));
    case kUsbLastResult:
      // The second set has no levels, so each of its places goes out as not measured.
      return Send(Word(44) + InPairs(readings) + InPairs({}));
    case kCurrentReadings:
      return Send(Word(0) + InPairs(readings));
    case kResponse:
      return ReportResponse();
    case kTrace:
      return ReportTrace();
    case kControl:
    case kPause:
      // Drops the turns still to come and the end mark with them. What is already in
      // traceRecorded_ can still be fetched.
      traceToCome_.clear();
      return;
  }
}

void SimulatedAudiometer::OnParameter(quint8 byte) {
  const auto command = static_cast<quint8>(frame_[0]);
  if (command == kSessionCode) {
    if (frame_.size() != 3) return;
    // The first byte counts in units of 250, not 256: the bytes 2 and 10 make 510.
    const int code = static_cast<quint8>(frame_[1]) * 250 + byte;
    // A wrong code also locks an instrument that was unlocked before.
    unlocked_ = acceptsSessionCode && code == kx470::DeriveSessionCode(serialNumber);
    Send(SessionReply());
  } else if (command == kStoredReadings) {
    // A store that was never filled is created empty here and answered as not measured throughout.
    if (frame_.size() == 2) Send(Word(0) + InPairs(stores[byte]));
  } else if (command == kControl) {
    if (frame_.size() == 2 && byte == kRange) OnKey(kRange);
  } else if (command == kPresent && frame_[1] != kCode) {
    // Each byte after the command is a key of its own, so one frame can set frequency, ear and
    // level and then sound the tone. The data of a code frame must not be taken for keys.
    OnKey(byte);
  }
}

void SimulatedAudiometer::OnKey(quint8 key) {
  if (key & kHighBit) {
    // The reverse of LevelByte: 0x8C holds 12, which gives 20 dB. An odd count loses its half, so
    // 13 gives 22.
    dialled_.level = (key & ~kHighBit) * 5 / 2 - 10;
  } else if (key < instrument::kRecordFrequenciesHz.size()) {
    dialled_.hertz = instrument::kRecordFrequenciesHz[key];
  } else if (key == kLeft || key == kRight) {
    dialled_.rightEar = key == kRight;
  } else if (key == kRange) {
    rangeExtended_ = !rangeExtended_;
  } else if (key == kTone && unlocked_) {
    SoundTone();
  } else if (key == kBekesy && unlocked_ && hasBekesy) {
    StartBekesyRun();
  }
}

QByteArray SimulatedAudiometer::Identity() const {
  return Bytes({0xFE}) + Word(serialNumber) +
         Bytes({hasBekesy ? 0x10 : 0, transducerCode, onUsb ? 0x84 : 0x04}) + Word(calibrationDateWord);
}

QByteArray SimulatedAudiometer::SessionReply() const {
  // A refused code gets a reply too, with 0 in place of the serial number.
  return Word(1) + Word(unlocked_ ? serialNumber : 0) + Word(calibrationDateWord) +
         Bytes({hasBekesy ? 0x10 : 0});
}

void SimulatedAudiometer::SoundTone() {
  // A reference into tones_, so the limit below changes the recorded tone and what the listener
  // hears, but not dialled_. A dialled 100 sounds at 80 and is back at 100 once the range is
  // extended.
  Tone& tone = tones_.emplace_back(dialled_);
  if (!rangeExtended_) tone.level = std::min(tone.level, kNormalOutputLimit);
  responded_ = listener.RespondsTo(tone);
}

void SimulatedAudiometer::ReportResponse() {
  const int pressed = reportsSwitchStillPressed ? 0x01 : 0x41;
  const int response = std::exchange(responded_, false) ? pressed : 0;
  // One reply uses up both flags, so a pause takes the place of a response and that response is
  // lost.
  Send(Bytes({0, 1, std::exchange(pausePressed_, false) ? kHighBit : response}));
}

// A run that the listener never turns round has no trace and no end.
void SimulatedAudiometer::StartBekesyRun() {
  bekesyRuns_.push_back(dialled_);
  traceRecorded_.clear();
  traceToCome_.clear();
  const std::vector<int> levels = listener.TurningLevels(dialled_);
  if (levels.empty()) return;
  traceToCome_.push_back(LevelByte(dialled_.level));
  for (const int level : levels) traceToCome_.push_back(LevelByte(level));
  traceToCome_.push_back(static_cast<char>(kHighBit));
  // The starting level is due at the next exchange and each later entry 600 ms after the one
  // before. A Steady listener makes ten entries, the last of them the end mark after 5400 ms.
  nextTurn_ = Now();
}

void SimulatedAudiometer::OnTime() {
  // Catches up on all turns that have come due: a first look after 1300 ms records three, for 0,
  // 600 and 1200 ms. Stepping nextTurn_ from its own value keeps the spacing independent of how
  // often the PC asks.
  for (; !traceToCome_.empty() && nextTurn_ <= Now(); nextTurn_ += kTimeBetweenTurns) {
    traceRecorded_ += traceToCome_.front();
    traceToCome_.pop_front();
  }
}

void SimulatedAudiometer::ReportTrace() {
  if (std::exchange(pausePressed_, false)) return Send(Word(kHighBit));
  // Each reply holds only what was recorded since the last one. A pause returns before this, so
  // the trace waits for the next request.
  const QByteArray trace = std::exchange(traceRecorded_, {});
  Send(Word(static_cast<int>(trace.size())) + trace);
}

}  // namespace selvanix
