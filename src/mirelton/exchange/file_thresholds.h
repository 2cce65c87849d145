#pragma once

#include <span>

#include "mirelton/audiometry/audiogram.h"
#include "mirelton/patients/csv.h"

// Files give a run of thresholds for the left ear, and then the same frequencies for the right.
namespace selvanix::mirelton {

using FrequencyRun = std::span<const Frequency>;

constexpr qsizetype FieldCount(FrequencyRun run) { return std::ssize(run) * std::ssize(kEars); }

// True when each field of a run that begins `ahead` fields on is a number, or says "not tested" by being
// empty or "-".
bool HasThresholds(const CsvReader& fields, FrequencyRun run, qsizetype ahead = 0);

void EnterThresholds(CsvReader& fields, FrequencyRun run, ThresholdTexts& thresholds);
void AddThresholds(CsvWriter& writer, FrequencyRun run, const ThresholdTexts& thresholds);

}  // namespace selvanix::mirelton
