/*
 * Averages the thresholds of the listed tests, separately for each ear and frequency, and enters
 * the result in the audiogram being edited. Sums and counts are gathered over all the rows first
 * and divided at the end, so a frequency that few tests measured is averaged over those few.
 */
#include "mirelton/audiometry/averages.h"

#include <algorithm>

#include "mirelton/audiometry/audiogram_store.h"
#include "mirelton/core/dash.h"
#include "platform/numbers.h"

namespace selvanix::mirelton {
namespace {

constexpr QStringView kSampleSize = u"Average audiogram. Sample size: ";

struct Sum {
  double total = 0;
  int count = 0;
};

// An earlier average's line would no longer be true.
QString WithSampleSize(const QString& notes, int sampleSize) {
  QStringList lines = IsEmptyOrDash(notes) ? QStringList() : notes.split('\n');
  lines.removeIf([](const QString& line) { return line.startsWith(kSampleSize); });
  lines << kSampleSize.toString() + QString::number(sampleSize);
  return lines.join('\n');
}

}  // namespace

Average AverageFilteredResults(Database& database, const Register& listed, const QString& exceptPatNo) {
  Average average;
  PerEar<PerFrequency<Sum>> sums;
  for (int row = 0; row < listed.RecordCount(); ++row) {
    const TestKey test = listed.RowAt(row).key;
    if (test.patNo == exceptPatNo) continue;
    const Audiogram audiogram = ParseThresholds(ReadThresholds(database, test));
    // A test with no thresholds at all is left out of the sample size too.
    if (audiogram == Audiogram()) continue;

    ++average.sampleSize;
    for (const Ear ear : kEars) {
      for (const Frequency frequency : kFrequencies) {
        const std::optional<int> level = audiogram[ear][frequency];
        Sum& sum = sums[ear][frequency];
        if (level) sum = {sum.total + *level, sum.count + 1};
      }
    }
  }

  for (const Ear ear : kEars) {
    std::ranges::transform(sums[ear], average.thresholds[ear].begin(), [](const Sum& sum) {
      // Halves go to the even number: levels of 20 and 25 give 22.5 and so 22. A frequency that no
      // test measured stays blank instead of dividing by zero.
      return sum.count > 0 ? std::optional(RoundHalfEven(sum.total / sum.count)) : std::nullopt;
    });
  }
  return average;
}

void EnterAverage(AudiogramEditor& editor, const Average& average) {
  editor.Results().thresholds = FormatThresholds(average.thresholds);
  editor.Results().fromInstrument = false;
  QString& notes = editor.Details()[Field::Notes];
  notes = WithSampleSize(notes, average.sampleSize);
  // The fields were changed directly through references, so the signal comes last, when all of
  // them are set.
  emit editor.EntryChanged();
}

}  // namespace selvanix::mirelton
