/*
 * Shuttles bytes between a simulated instrument and a descriptor on a 5 ms timer, keeping back
 * what the descriptor does not take.
 */
#include "support/instruments/descriptor_carrier.h"

#include <algorithm>
#include <array>
#include <unistd.h>

namespace selvanix {
namespace {

QByteArray ReadWaiting(int descriptor) {
  QByteArray bytes;
  std::array<char, 4096> buffer;
  // Ends at -1 when nothing is waiting, which is why the descriptor must not block.
  for (ssize_t count; (count = ::read(descriptor, buffer.data(), buffer.size())) > 0;) {
    bytes.append(buffer.data(), count);
  }
  return bytes;
}

}  // namespace

DescriptorCarrier::DescriptorCarrier(SimulatedInstrument& instrument, const Clock& clock)
    : instrument_(instrument), clock_(clock) {
  timer_.callOnTimeout([this] { Pump(); });
  timer_.start(Milliseconds(5));
}

void DescriptorCarrier::Pump() {
  const int descriptor = Descriptor();
  if (descriptor < 0) return;
  // Called even without new bytes, so the instrument learns the time.
  unsent_ += instrument_.Exchange(ReadWaiting(descriptor), clock_.Elapsed());
  // If 60 of 100 bytes go out, 40 stay for the next round; a failed write removes none.
  if (!unsent_.isEmpty()) unsent_.remove(0, std::max<qsizetype>(WriteSome(descriptor, unsent_), 0));
}

qsizetype DescriptorCarrier::WriteSome(int descriptor, QByteArrayView bytes) {
  return ::write(descriptor, bytes.data(), bytes.size());
}

}  // namespace selvanix
