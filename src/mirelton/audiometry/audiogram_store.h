#pragma once

#include <optional>

#include "mirelton/audiometry/answers.h"
#include "mirelton/audiometry/categories.h"
#include "mirelton/core/test_table.h"

// The results of audiograms, by key. A row that is missing reads as blank, and so do the thresholds at a
// moment whose rows of results cannot be said to be whose (MomentRows::AreResultsKnown()) and the answers of
// a test that cannot be told apart from another of its moment (CanTellApart()). The writers are steps of the
// editor's transaction. Everything throws Error when it fails.
namespace selvanix::mirelton {

ThresholdTexts ReadThresholds(Database& database, const TestKey& test);
// The same, where what stands at the test's moment has been read already.
ThresholdTexts ReadThresholds(Database& database, const TestKey& test, const MomentRows& rows);
// Nothing unless both ears have their row.
std::optional<ThresholdTexts> FindThresholds(Database& database, const TestKey& test);
void WriteThresholds(Database& database, const TestKey& test, const ThresholdTexts& thresholds, bool isNew);

// Nothing for a test that has no questionnaire row.
std::optional<Answers> FindAnswers(Database& database, const TestKey& test);
std::optional<Answers> FindAnswers(Database& database, const TestKey& test, const MomentRows& rows);
Answers ReadAnswers(Database& database, const TestKey& test);
void WriteAnswers(Database& database, const TestKey& test, const Answers& answers, bool isNew);

struct CategorisedTest {
  TestKey key;
  Category category;
};

// Categorises each of a patient's tests against the one before it (TestBefore()) and stores the result.
// Oldest first. For a patient none of whose moments holds twins that cannot be told apart
// (RefuseUntoldTests()); a lone test that has lost its details is compared by its thresholds all the same.
// The patient's `moments` are as ReadMoments() gives them.
QList<CategorisedTest> Recategorise(Database& database, const Patient& patient, Schemes schemes,
                                    const QList<MomentRows>& moments);

void WriteRecallDate(Database& database, const TestKey& test, QDate recallDate);

}  // namespace selvanix::mirelton
