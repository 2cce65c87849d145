#pragma once

#include <array>
#include <optional>

#include <QString>

#include "mirelton/audiometry/audiogram.h"
#include "platform/enum_array.h"

namespace selvanix::mirelton {

// The most records that one transfer carries, in either direction.
inline constexpr qsizetype kRb470BufferSize = 2001;

inline constexpr std::array kRb470Frequencies{Frequency::Hz500,  Frequency::Hz1000, Frequency::Hz1500,
                                              Frequency::Hz2000, Frequency::Hz3000, Frequency::Hz4000,
                                              Frequency::Hz6000, Frequency::Hz8000};

enum class Rb470Field {
  CommandWord,
  FormatWord,
  TestType,
  PatNo,
  Surname,
  Forename,
  Position,
  Department,
  Company,
  Sex,
  Address1,
  Address2,
  Address3,
  Address4,
  Address5,
  Address6,
  TestDate,
  TestTime,
  Examiner,
  DateOfBirth,
  PreviousTest,
  Category,
  Calibrated,
  SerialNo,
  FirstThreshold,  // the thresholds follow by test, ear and frequency
};

enum class Rb470Test { Current, Previous };

inline constexpr std::size_t kRb470FieldCount =
    static_cast<std::size_t>(Rb470Field::FirstThreshold) + 2 * kEars.size() * kRb470Frequencies.size();

// One patient's test as it travels: all text, and empty where the line had no such field.
using RB470Record = EnumArray<Rb470Field, QString, kRb470FieldCount>;

// The field that a conversion file's label names, in any letter case.
std::optional<Rb470Field> FindRb470Field(const QString& label);

// The frequencies that the instrument lacks are empty, and are not carried.
ThresholdTexts ThresholdsOf(const RB470Record& record, Rb470Test test);
void SetThresholds(RB470Record& record, Rb470Test test, const ThresholdTexts& thresholds);

}  // namespace selvanix::mirelton
