#pragma once

#include <array>

#include <QString>

#include "dualKX470/channels.h"
#include "dualKX470/level_trace.h"
#include "dualKX470/settings.h"

namespace selvanix::kx470 {

inline constexpr int kPatientReferenceLength = 19;
inline constexpr int kExaminerReferenceLength = 7;

struct Patient {
  QString reference;
  QString surname;
  QString forenames;
  int birthDayIndex = 0;    // 0 for the first of the month
  int birthMonthIndex = 0;  // 0 for January
  QString birthYearText;
  QString sexText;
  QString companyText;
  QString departmentText;
  QString rankText;
  std::array<QString, 5> addressLines;
  QString postcode;

  QString BirthDateText() const {
    return QString("%1/%2/").arg(birthDayIndex + 1).arg(birthMonthIndex + 1) + birthYearText;
  }

  bool operator==(const Patient&) const = default;
};

struct PreviousTest {
  Thresholds thresholds;
  QString dateText;

  bool operator==(const PreviousTest&) const = default;
};

// What has been measured.
struct Readings {
  Thresholds thresholds;
  PerChannel<LevelTrace> traces;

  // Goes up whenever the readings are cleared, and so tells a test that was added to from a new one
  // (PatientSeparation).
  int generation = 0;

  void Clear() { *this = {.generation = generation + 1}; }

  bool operator==(const Readings&) const = default;
};

// The test on the screen: all that is shown, stored and printed.
struct TestRecord {
  Patient patient;
  PreviousTest previous;
  Readings readings;
  TestType lastTestType = TestType::Bekesy;  // the kind of test that the traces come from
  QString testDateText;
  QString testTimeText;
  QString examinerReference;
  int instrumentSerial = 0;
  QString calibrationDateText;

  // Categorising is left to Mirelton. The window, the page and the store line only keep a place for it.
  QString hearingCategoryText;
};

}  // namespace selvanix::kx470
