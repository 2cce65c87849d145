/*
 * Checks, reads and writes a run of thresholds for both ears. HasThresholds only peeks, so a
 * caller can test the layout first and then let EnterThresholds consume the same fields. Reading
 * and writing use the same nesting of ear and frequency, which is the order of the columns.
 */
#include "mirelton/exchange/file_thresholds.h"

#include "mirelton/core/dash.h"
#include "platform/numbers.h"

namespace selvanix::mirelton {
namespace {

bool IsThresholdText(QStringView text) { return IsEmptyOrDash(text) || ParseNumber(text); }

}  // namespace

bool HasThresholds(const CsvReader& fields, FrequencyRun run, qsizetype ahead) {
  for (qsizetype i = 0; i < FieldCount(run); ++i) {
    if (!IsThresholdText(fields.Peek(ahead + i).trimmed())) return false;
  }
  return true;
}

void EnterThresholds(CsvReader& fields, FrequencyRun run, ThresholdTexts& thresholds) {
  for (const Ear ear : kEars) {
    for (const Frequency frequency : run) {
      thresholds[ear][frequency] = fields.ExtractFileData().trimmed().toString();
    }
  }
}

void AddThresholds(CsvWriter& writer, FrequencyRun run, const ThresholdTexts& thresholds) {
  for (const Ear ear : kEars) {
    for (const Frequency frequency : run) writer.Add(thresholds[ear][frequency]);
  }
}

}  // namespace selvanix::mirelton
