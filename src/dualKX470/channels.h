#pragma once

#include <bitset>
#include <optional>
#include <vector>

#include <QString>

#include "instrument/records/record_thresholds.h"
#include "platform/enum_array.h"

// The ears and frequencies that the instrument tests, and the thresholds found for them.
namespace selvanix::kx470 {

enum class Ear { Left, Right };
inline constexpr auto kEars = EnumValues<Ear, 2>();

QString EarLabel(Ear ear);  // "LEFT"

// The ears that a test covers.
enum class Ears { Both, LeftOnly, RightOnly };
std::vector<Ear> EarsOf(Ears ears);

enum class Frequency { Hz250, Hz500, Hz1000, Hz1500, Hz2000, Hz3000, Hz4000, Hz6000, Hz8000 };
inline constexpr std::size_t kFrequencyCount = 9;
inline constexpr auto kFrequencies = EnumValues<Frequency, kFrequencyCount>();

template <typename T>
using PerFrequency = EnumArray<Frequency, T, kFrequencyCount>;

QString FrequencyLabel(Frequency frequency);  // "500", "1K5"
QString FrequencyName(Frequency frequency);   // "500Hz", "1.5KHz"

// A frequency's number to the instrument, and its place in the exchange files. Both know two frequencies
// more, 125 and 750 Hz, which this program never tests.
int FrequencyCode(Frequency frequency);

// One frequency of one ear.
struct Channel {
  Ear ear;
  Frequency frequency;

  bool operator==(const Channel&) const = default;
};

QString ChannelName(Channel channel);  // "500Hz Left"

// The left ear and then the right, each in ascending frequency.
inline constexpr auto kChannels = [] {
  std::array<Channel, kEars.size() * kFrequencyCount> channels{};
  for (std::size_t i = 0; i < channels.size(); ++i) {
    channels[i] = {kEars[i / kFrequencyCount], kFrequencies[i % kFrequencyCount]};
  }
  return channels;
}();

template <typename T>
class PerChannel {
 public:
  T& operator[](Channel channel) { return values_[channel.ear][channel.frequency]; }
  const T& operator[](Channel channel) const { return values_[channel.ear][channel.frequency]; }

  bool operator==(const PerChannel&) const = default;

 private:
  EnumArray<Ear, PerFrequency<T>, kEars.size()> values_{};
};

// The frequencies chosen for testing. 1 kHz is always among them: every ear starts there.
class FrequencyMask {
 public:
  // Bit 0 stands for 250 Hz and bit 8 for 8 kHz.
  explicit FrequencyMask(int bits = 0);

  int Bits() const { return static_cast<int>(bits_.to_ulong()); }
  bool Has(Frequency frequency) const { return bits_.test(static_cast<std::size_t>(frequency)); }
  void Set(Frequency frequency, bool selected);

  // In ascending order.
  std::vector<Frequency> Selected() const;

 private:
  std::bitset<kFrequencyCount> bits_;
};

// In dB HL.
using Thresholds = PerChannel<std::optional<int>>;
using instrument::kHighestThreshold;
using instrument::kLowestThreshold;

// A level outside that range counts as missing here. A test is complete when every selected frequency holds a
// threshold in both ears.
bool IsTestComplete(const Thresholds& thresholds, FrequencyMask frequencies);
bool HasAnyThreshold(const Thresholds& thresholds);

}  // namespace selvanix::kx470
