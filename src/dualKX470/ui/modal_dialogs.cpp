/*
 * Answers each question of the Dialogs interface by running a modal dialog over the owner window.
 * Each call builds its dialog on the stack, blocks in exec() and reads the answer before the
 * dialog is destroyed. Where the result is optional, a cancelled dialog gives nullopt, which
 * differs from an accepted but empty answer.
 */
#include "dualKX470/ui/modal_dialogs.h"

#include "dualKX470/ui/options_dialog.h"
#include "dualKX470/ui/patient_details_dialog.h"
#include "dualKX470/ui/start_dialogs.h"
#include "dualKX470/ui/test_finished_dialog.h"

namespace selvanix::kx470 {

std::optional<QString> ModalDialogs::AskExaminerReference(const QStringList& knownReferences) {
  StartSessionDialog dialog(knownReferences, owner_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.ExaminerReference();
}

bool ModalDialogs::EditPatientDetails(PatientSeparation& patients, bool testRunning) {
  return PatientDetailsDialog(patients, testRunning, owner_).exec() == QDialog::Accepted;
}

std::optional<PatientChoice> ModalDialogs::AskPatientReference(const QString& lastReference) {
  PatientReferenceDialog dialog(lastReference, owner_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return PatientChoice{dialog.Reference(), dialog.ChosenEars()};
}

std::optional<int> ModalDialogs::AskManualStoreNumber() {
  UploadDialog dialog(prompts_, owner_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.ManualStoreNumber();
}

void ModalDialogs::EditOptions(Settings& settings, const std::function<bool()>& applyPort) {
  // The result is not needed, because the dialog writes to the settings itself.
  OptionsDialog(settings, applyPort, owner_).exec();
}

FinishedAnswer ModalDialogs::ShowTestFinished(const FinishedNotice& notice) {
  TestFinishedDialog dialog(notice, finishedTicks_, owner_);
  dialog.exec();
  // The answer is read however the dialog was closed, so there is no separate result for a cancel.
  return dialog.Answer();
}

}  // namespace selvanix::kx470
