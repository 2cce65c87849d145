/*
 * Declares the Dialogs implementation that asks the user through modal windows, with one override
 * for each question.
 */
#pragma once

#include <QWidget>

#include "dualKX470/dialogs.h"
#include "platform/prompts.h"

namespace selvanix::kx470 {

// The dialogs as windows.
class ModalDialogs final : public Dialogs {
 public:
  explicit ModalDialogs(Prompts& prompts) : prompts_(prompts) {}

  // The window that they open over.
  void SetOwner(QWidget* owner) { owner_ = owner; }

  std::optional<QString> AskExaminerReference(const QStringList& knownReferences) override;
  bool EditPatientDetails(PatientSeparation& patients, bool testRunning) override;
  std::optional<PatientChoice> AskPatientReference(const QString& lastReference) override;
  std::optional<int> AskManualStoreNumber() override;
  void EditOptions(Settings& settings, const std::function<bool()>& applyPort) override;
  FinishedAnswer ShowTestFinished(const FinishedNotice& notice) override;

 private:
  Prompts& prompts_;
  // Read afresh for each dialog. Until SetOwner is called it is null, and the dialogs open without
  // a parent window.
  QWidget* owner_ = nullptr;
  int finishedTicks_ = 0;
};

}  // namespace selvanix::kx470
