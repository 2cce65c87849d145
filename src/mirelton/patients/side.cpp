/*
 * Maps each side to the names of its tables and date fields, and to the matching member of
 * Patient, so shared code can serve both sides.
 */
#include "mirelton/patients/side.h"

namespace selvanix::mirelton {

// Both entries are built on the first call and last until the program ends, so callers may keep
// the reference.
const SideTables& TablesOf(Side side) {
  static const SideTables kAudiometry{.details = "TestDetails",
                                      .results = {"TestResultsLeft", "TestResultsRight", "TestQuestions"},
                                      .latestDate = "DateofTest",
                                      .latestTime = "TimeofTest",
                                      .latest = &Patient::latestAudiogram};
  static const SideTables kVision{.details = "VisionDetails",
                                  .results = {"VisionTest"},
                                  .latestDate = "VDateofTest",
                                  .latestTime = "VTimeofTest",
                                  .latest = &Patient::latestVisionTest};
  return side == Side::Audiometry ? kAudiometry : kVision;
}

}  // namespace selvanix::mirelton
