/*
 * Queues its output in unsent_ and lets it out as time passes, while each incoming byte is taken
 * as a command, as part of a register text or as the end of one.
 */
#include "support/instruments/record_instrument.h"

#include <utility>

namespace selvanix {
namespace {

constexpr quint8 kStartDownload = 0x5A;
constexpr quint8 kStopDownload = 0x5B;
constexpr quint8 kStartAlternativeDownload = 0x5C;
constexpr quint8 kEndOfRegister = 0xFC;

}  // namespace

void RecordInstrument::ExportRegister(const QByteArray& text) {
  unsent_.append(text).append(static_cast<char>(kEndOfRegister));
}

// The commands are also the characters "Z", "[" and "\", so they count only outside a text.
void RecordInstrument::OnByte(quint8 byte) {
  // "Z" as the first byte starts a download, but in "AZ" it is text. A stop command with nothing
  // left to send also counts as text.
  const bool mayBeCommand = incomingText_.isEmpty();
  if (byte == kEndOfRegister) {
    importedRegister_ = std::exchange(incomingText_, {});
  } else if (mayBeCommand && (byte == kStartDownload || byte == kStartAlternativeDownload)) {
    StartDownload();
  } else if (mayBeCommand && byte == kStopDownload && !unsent_.isEmpty()) {
    unsent_.clear();
  } else {
    incomingText_ += static_cast<char>(byte);
  }
}

void RecordInstrument::OnTime() {
  // lastSent_ moves on even when nothing is queued, so idle time before a command does not earn a
  // burst of bytes.
  const qsizetype count = (Now() - std::exchange(lastSent_, Now())).count();  // about a byte a millisecond
  Send(unsent_.left(count));
  unsent_.remove(0, count);
}

void RecordInstrument::StartDownload() {
  unsent_.clear();
  if (announcesRecordSize && !records.isEmpty()) {
    const qsizetype size = records.first().size();
    // The size goes out low byte first, each byte followed by a zero: 300 gives DE 00 2C 00 01 00.
    // It is the size of the first record only.
    const char header[] = {'\xDE', 0, static_cast<char>(size), 0, static_cast<char>(size >> 8), 0};
    unsent_.append(header, sizeof header);
  }
  unsent_ += records.join();
  if (marksEndOfRecords) unsent_ += '\xDF';
}

}  // namespace selvanix
