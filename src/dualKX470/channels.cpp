/*
 * Turns ears and frequencies into labels, instrument codes and lists, and tells which thresholds
 * count as found. The tables are indexed by Frequency, so their entries must keep its order.
 */
#include "dualKX470/channels.h"

#include <algorithm>

namespace selvanix::kx470 {
namespace {

bool IsThreshold(std::optional<int> level) { return level && instrument::ThresholdInRange(*level); }

}  // namespace

QString EarLabel(Ear ear) { return ear == Ear::Left ? "LEFT" : "RIGHT"; }

std::vector<Ear> EarsOf(Ears ears) {
  if (ears == Ears::Both) return {Ear::Left, Ear::Right};
  return {ears == Ears::LeftOnly ? Ear::Left : Ear::Right};
}

QString FrequencyLabel(Frequency frequency) {
  constexpr PerFrequency<const char*> kLabels{{"250", "500", "1K", "1K5", "2K", "3K", "4K", "6K", "8K"}};
  return kLabels[frequency];
}

QString FrequencyName(Frequency frequency) {
  constexpr PerFrequency<const char*> kNames{
      {"250Hz", "500Hz", "1KHz", "1.5KHz", "2KHz", "3KHz", "4KHz", "6KHz", "8KHz"}};
  return kNames[frequency];
}

// Codes 0 and 3 are skipped, so a code is no index into kFrequencies: 1.5 kHz has code 5 but enum
// value 3.
int FrequencyCode(Frequency frequency) {
  constexpr PerFrequency<int> kCodes{{1, 2, 4, 5, 6, 7, 8, 9, 10}};
  return kCodes[frequency];
}

QString ChannelName(Channel channel) {
  return FrequencyName(channel.frequency) + (channel.ear == Ear::Left ? " Left" : " Right");
}

// The bitset drops anything above bit 8. FrequencyMask(0) still holds 1 kHz, so its Bits() gives
// 4.
FrequencyMask::FrequencyMask(int bits) : bits_(static_cast<unsigned>(bits)) { Set(Frequency::Hz1000, true); }

void FrequencyMask::Set(Frequency frequency, bool selected) {
  bits_.set(static_cast<std::size_t>(frequency), selected || frequency == Frequency::Hz1000);
}

std::vector<Frequency> FrequencyMask::Selected() const {
  std::vector<Frequency> selected;
  for (const Frequency frequency : kFrequencies) {
    if (Has(frequency)) selected.push_back(frequency);
  }
  return selected;
}

bool IsTestComplete(const Thresholds& thresholds, FrequencyMask frequencies) {
  return std::ranges::all_of(kChannels, [&](Channel channel) {
    // A frequency that isn't selected can't hold the test back, whatever its threshold.
    return !frequencies.Has(channel.frequency) || IsThreshold(thresholds[channel]);
  });
}

bool HasAnyThreshold(const Thresholds& thresholds) {
  return std::ranges::any_of(kChannels, [&](Channel channel) { return IsThreshold(thresholds[channel]); });
}

}  // namespace selvanix::kx470
