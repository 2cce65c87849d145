#pragma once

#include <functional>

#include "mirelton/audiometry/audiogram_store.h"
#include "mirelton/core/settings.h"
#include "mirelton/patients/record_editor.h"

namespace selvanix::mirelton {

// What the Audiograms and Questionnaire pages hold.
struct AudiogramEntry {
  ThresholdTexts thresholds;
  Answers answers;

  // An instrument measured the thresholds, so Save goes on to ask when the patient is to be recalled.
  bool fromInstrument = false;
};

// The test that an entry is compared with. It is never written.
struct PreviousAudiogram {
  Moment moment;
  ThresholdTexts thresholds;
};

class AudiogramEditor final : public RecordEditor {
 public:
  // Given the newest test's category text, gives the date of recall, or nothing when the user declines.
  using RecallQuestion = std::function<std::optional<QDate>(const QString& categoryText)>;

  AudiogramEditor(const Services& services, const Settings& settings, Driver driver)
      : RecordEditor(Side::Audiometry, services, driver), settings_(settings) {}

  AudiogramEntry& Results() { return results_; }
  const AudiogramEntry& Results() const { return results_; }
  const PreviousAudiogram& Previous() const { return previous_; }

  void SetRecallQuestion(RecallQuestion question) { askRecallDate_ = std::move(question); }

 private:
  void ClearResults() override;
  void LoadResults(const TestKey& test) override;
  void PrepareResultsAfter(const TestKey& latestTest) override;
  bool ConfirmResults() override;
  void WriteResults(const TestKey& test, bool isNew) override;
  void UpdateDerivedData(const Patient& patient, const QList<MomentRows>& moments) override;
  void AfterCommit() override;

  void ReportDateProblems();
  void AskRecallDate(const CategorisedTest& newest);

  const Settings& settings_;
  RecallQuestion askRecallDate_;
  AudiogramEntry results_;
  PreviousAudiogram previous_;
  QList<CategorisedTest> categorised_;
};

}  // namespace selvanix::mirelton
