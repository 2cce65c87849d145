/*
 * Compares two tests at three frequencies in each ear, writes the rises as codes and stores these
 * as the later test's category. UpdatePlus10Categorisation() finds the test before, has
 * CheckTenDBShift() make up the text and stores it in a transaction. It stops with a message,
 * storing nothing, when the test has no details row or the category before holds no "+10".
 */
#include "mirelton/audiometry/ten_db_shift.h"

#include <algorithm>

#include "mirelton/audiometry/audiogram_store.h"
#include "mirelton/core/test_table.h"
#include "mirelton/patients/patient_store.h"

namespace selvanix::mirelton {
namespace {

constexpr int kShift = 10;
constexpr std::array kShiftFrequencies{Frequency::Hz3000, Frequency::Hz4000, Frequency::Hz6000};
constexpr auto kIncomplete = "data incomplete";

// Nothing when one of the six thresholds is missing.
std::optional<QString> ShiftCodes(Ear ear, const EarThresholds& current, const EarThresholds& previous) {
  QString codes;
  for (const Frequency frequency : kShiftFrequencies) {
    if (!current[frequency] || !previous[frequency]) return std::nullopt;
    // A rise from 25 to 35 is 10 and gets a code; one from 25 to 34 is 9 and does not. A fall is
    // negative and gets none either.
    if (*current[frequency] - *previous[frequency] < kShift) continue;
    codes += QString("+10:%1%2 ").arg(kFrequencyLabels[frequency], ear == Ear::Left ? "L" : "R");
  }
  return codes;
}

}  // namespace

QString CheckTenDBShift(QString categoryText, const Audiogram& current, const Audiogram& previous) {
  const auto holds = [&](const char* words) { return categoryText.contains(words, Qt::CaseInsensitive); };
  if (!categoryText.isEmpty()) categoryText += "   ";
  if (std::ranges::any_of(std::array{kIncomplete, "no", "1,5-N/A"}, holds)) return categoryText;

  for (const Ear ear : kEars) {
    // An empty text still counts as a result here: it means no shift, while nullopt means a
    // missing threshold.
    if (const std::optional<QString> codes = ShiftCodes(ear, current[ear], previous[ear])) {
      categoryText += *codes;
    } else if (!holds(kIncomplete)) {
      // holds() looks at the text as it grows, so two incomplete ears give these words only once.
      categoryText += kIncomplete + QString(' ');
    }
  }
  return categoryText;
}

void UpdatePlus10Categorisation(const Services& services, const TestKey& test) {
  static const TestTable kTable("TestDetails", {"Categorisation"});
  Database& database = services.database;
  if (!kTable.Select(database, test).Next()) {
    return services.prompts.Tell("No previous test result available.");
  }
  RefuseUntoldTest(database, Side::Audiometry, test);

  // Stays as constructed when there is no test before; a threshold it lacks then makes the ear
  // incomplete.
  Audiogram previous;
  if (const std::optional<TestKey> before = FindTestBefore(database, Side::Audiometry, test)) {
    // One that has lost its details has no category either, nor has one whose rows may be a twin's.
    Statement category = kTable.Select(database, *before);
    if (!CanTellApart(database, Side::Audiometry, *before) || !category.Next() ||
        !category.Read<QString>().contains("+10")) {
      return services.prompts.Tell("The previous test does not have +10dB categorisation.");
    }
    previous = ParseThresholds(ReadThresholds(database, *before));
  }
  // Starting from an empty text makes the codes replace the stored category rather than follow it.
  const QString codes = CheckTenDBShift({}, ParseThresholds(ReadThresholds(database, test)), previous);
  Transaction transaction(database);
  kTable.Update(database, test, [&](Statement& statement) { statement.Bind(codes); });
  transaction.Commit();
  // Sent after the commit, so that listeners who read again find the new category.
  emit services.activity.RecordsChanged();
}

}  // namespace selvanix::mirelton
