/*
 * Supplies the audiometry side of a record editor: it loads, confirms and writes the thresholds
 * and answers of a test, and keeps the earlier test for comparison. UpdateDerivedData
 * recategorises the patient's tests and leaves the outcome in categorised_, which AfterCommit
 * reads to tell of date problems and to ask for a recall date. That date is then written in a
 * transaction of its own.
 */
#include "mirelton/audiometry/audiogram_editor.h"

#include <algorithm>

#include "mirelton/patients/patient_store.h"

namespace selvanix::mirelton {

void AudiogramEditor::ClearResults() {
  results_ = {};
  previous_ = {};
}

void AudiogramEditor::LoadResults(const TestKey& test) try {
  Database& database = GetServices().database;
  // The braces leave fromInstrument at false, so a stored test that is loaded and saved again asks
  // for no recall date.
  results_ = {ReadThresholds(database, test), ReadAnswers(database, test)};
  // With no earlier test previous_ is left alone; ClearResults is what empties it.
  if (const auto previous = FindTestBefore(database, Side::Audiometry, test)) PrepareResultsAfter(*previous);
} catch (const Error& error) {
  throw UnreadableResults(error);
}

void AudiogramEditor::PrepareResultsAfter(const TestKey& latestTest) {
  previous_ = {latestTest.moment, ReadThresholds(GetServices().database, latestTest)};
}

bool AudiogramEditor::ConfirmResults() {
  // A single filled box, even one holding "-", is enough to pass without a question.
  if (!IsDrivenByUser() || results_.thresholds != ThresholdTexts()) return true;
  return GetServices().prompts.AskYesNo(strings::kAudiogramIsBlank, strings::kNoAudiogramTitle);
}

void AudiogramEditor::WriteResults(const TestKey& test, bool isNew) {
  WriteThresholds(GetServices().database, test, results_.thresholds, isNew);
  WriteAnswers(GetServices().database, test, results_.answers, isNew);
}

void AudiogramEditor::UpdateDerivedData(const Patient& patient, const QList<MomentRows>& moments) {
  const Schemes schemes = EnabledSchemes(settings_.categorisationSchemes, GetServices().user);
  categorised_ = Recategorise(GetServices().database, patient, schemes, moments);
}

void AudiogramEditor::AfterCommit() {
  ReportDateProblems();
  // All three are needed: an unset question cannot be called, and an empty list has no last test.
  if (results_.fromInstrument && askRecallDate_ && !categorised_.isEmpty())
    AskRecallDate(categorised_.last());
}

// Each kind once, however many of the patient's tests it touches.
void AudiogramEditor::ReportDateProblems() {
  const auto tell = [this](DateProblem problem, const char* text, const QString& title,
                           bool namesPatient = true) {
    const auto test = std::ranges::find_if(categorised_, [problem](const CategorisedTest& candidate) {
      return candidate.category.problem == problem;
    });
    if (test == categorised_.end()) return;
    GetServices().prompts.Tell(text + (namesPatient ? " Patient: " + test->key.patNo : QString()), title);
  };
  // These two are told only when a user drives the editor; the two below are told under any
  // driver.
  if (IsDrivenByUser()) {
    tell(DateProblem::NoDateOfBirth,
         "Please return to Patient details page, Press Edit and enter Date of Birth.",
         "Date of Birth Required for Categorisation");
    tell(DateProblem::NoTestDate, "The date of test entry is missing or invalid. Please edit and try again.",
         strings::kDateErrorTitle);
  }
  tell(DateProblem::BornAfterTest,
       "One of the dates is invalid (eg 'Age'). Please re-type and then try again.",
       strings::kDateErrorTitle);
  tell(DateProblem::NoPreviousDate,
       "The previous date entry is missing or invalid. Please edit and try again", strings::kDateErrorTitle,
       false);
}

// The test is safely stored by now, however long the question stays open.
void AudiogramEditor::AskRecallDate(const CategorisedTest& newest) {
  // Set before the question is asked, so that the entry already carries the new category while it
  // is open.
  Details()[Field::Categorisation] = CategoryBoxText(newest.category.text);
  emit EntryChanged();
  const std::optional<QDate> date = askRecallDate_(newest.category.text);
  if (!date) return;
  // A write of its own, which tells the disk's failure from one that wrote it all the same. When the disk
  // cannot tell, only the date is in doubt: the test is not to be entered again.
  try {
    Transaction transaction(GetServices().database);
    WriteRecallDate(GetServices().database, newest.key, *date);
    transaction.Commit();
  } catch (const Error& error) {
    // Other errors go on unchanged, and only a write left in doubt gets the words below.
    if (error.Number() != ErrorNumber::WriteUnconfirmed) throw;
    throw WriteInDoubt(error,
                       "The test is stored, and its recall date may or may not be: look at the test before "
                       "entering the date again.");
  }
}

}  // namespace selvanix::mirelton
