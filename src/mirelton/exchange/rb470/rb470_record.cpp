/*
 * Maps conversion-file labels to record fields, and moves thresholds between a record and the
 * ear-by-frequency form of an audiogram. Both rest on one numbering: 24 fixed fields, then the
 * thresholds by test, ear and frequency. The label list, the enum and ThresholdField must
 * therefore change together.
 */
#include "mirelton/exchange/rb470/rb470_record.h"

#include <QStringList>

#include "platform/texts.h"

namespace selvanix::mirelton {
namespace {

// In the order of Rb470Field.
QStringList Labels() {
  QStringList labels{"IMPORT",    "MODE3",         "Test Type",     "Patient No", "Surname",    "Forename",
                     "Position",  "Department",    "Company",       "Sex",        "Address 1",  "Address 2",
                     "Address 3", "Address 4",     "Address 5",     "Address 6",  "Test Date",  "Test Time",
                     "Examiner",  "Date of Birth", "Previous Test", "Category",   "Calibrated", "Serial No"};
  for (const char* ear : {"Current Left ", "Current Right ", "Previous Left ", "Previous Right "}) {
    for (const char* frequency : {"500", "1k", "1k5", "2k", "3k", "4k", "6k", "8k"}) {
      labels << QString(ear) + frequency;
    }
  }
  return labels;
}

Rb470Field ThresholdField(Rb470Test test, Ear ear, std::size_t frequency) {
  // With two ears and eight frequencies, the previous test of ear 1 at frequency index 3 is group
  // 1 * 2 + 1 = 3, and so field 24 + 3 * 8 + 3 = 51.
  const std::size_t group = static_cast<std::size_t>(test) * kEars.size() + static_cast<std::size_t>(ear);
  return static_cast<Rb470Field>(static_cast<std::size_t>(Rb470Field::FirstThreshold) +
                                 group * kRb470Frequencies.size() + frequency);
}

}  // namespace

std::optional<Rb470Field> FindRb470Field(const QString& label) {
  // Built at the first call and then kept. An index into it is the field's value: "Current Right
  // 2k" is 24 + 8 + 3 = 35.
  static const QStringList kLabels = Labels();
  for (qsizetype i = 0; i < kLabels.size(); ++i) {
    if (EqualsIgnoringCase(label, kLabels[i])) return static_cast<Rb470Field>(i);
  }
  return std::nullopt;
}

ThresholdTexts ThresholdsOf(const RB470Record& record, Rb470Test test) {
  ThresholdTexts thresholds;
  for (const Ear ear : kEars) {
    for (std::size_t i = 0; i < kRb470Frequencies.size(); ++i) {
      thresholds[ear][kRb470Frequencies[i]] = record[ThresholdField(test, ear, i)];
    }
  }
  return thresholds;
}

void SetThresholds(RB470Record& record, Rb470Test test, const ThresholdTexts& thresholds) {
  for (const Ear ear : kEars) {
    for (std::size_t i = 0; i < kRb470Frequencies.size(); ++i) {
      record[ThresholdField(test, ear, i)] = thresholds[ear][kRb470Frequencies[i]];
    }
  }
}

}  // namespace selvanix::mirelton
