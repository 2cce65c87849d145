#pragma once

#include <optional>

#include <QString>

#include "platform/enum_array.h"

namespace selvanix::mirelton {

enum class Ear { Left, Right };
inline constexpr auto kEars = EnumValues<Ear, 2>();

enum class Frequency { Hz125, Hz250, Hz500, Hz750, Hz1000, Hz1500, Hz2000, Hz3000, Hz4000, Hz6000, Hz8000 };
inline constexpr std::size_t kFrequencyCount = 11;
inline constexpr auto kFrequencies = EnumValues<Frequency, kFrequencyCount>();

template <typename T>
using PerEar = EnumArray<Ear, T, 2>;
template <typename T>
using PerFrequency = EnumArray<Frequency, T, kFrequencyCount>;

inline constexpr PerFrequency<int> kHertz{{{125, 250, 500, 750, 1000, 1500, 2000, 3000, 4000, 6000, 8000}}};
inline constexpr PerFrequency<const char*> kFrequencyLabels{
    {{"125", "250", "500", "750", "1k", "1.5k", "2k", "3k", "4k", "6k", "8k"}}};

// What can be typed, in dB HL. A file may bring other values.
inline constexpr int kLowestThreshold = -10;
inline constexpr int kHighestThreshold = 120;

// Thresholds as the boxes and the tables hold them: text, empty for "not tested".
using ThresholdTexts = PerEar<PerFrequency<QString>>;

// Thresholds in whole dB HL.
using EarThresholds = PerFrequency<std::optional<int>>;
using Audiogram = PerEar<EarThresholds>;

// A text that is no number counts as not tested.
std::optional<int> ParseThreshold(const QString& text);
Audiogram ParseThresholds(const ThresholdTexts& texts);
ThresholdTexts FormatThresholds(const Audiogram& audiogram);

// What a threshold box keeps of the text typed into it: a level that can be typed, the "-" that starts one,
// or nothing. A third digit that makes the level too high is dropped.
QString AcceptThresholdEntry(const QString& typed);

// What an accepted entry stores: its level as a number, so that "007" is 7 and "-0" is 0, or the "-" that
// starts a level.
QString ThresholdOfEntry(const QString& accepted);

}  // namespace selvanix::mirelton
