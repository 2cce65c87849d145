#pragma once

#include <functional>
#include <optional>

#include <QStringList>

#include "dualKX470/settings.h"
#include "dualKX470/test_record.h"

namespace selvanix::kx470 {

class PatientSeparation;

enum class FinishedAnswer { Accept, Continue };

struct PatientChoice {
  QString reference;
  Ears ears = Ears::Both;
};

struct FinishedNotice {
  QString text;
  bool success = false;
  bool keepBeeping = false;
};

// The program's modal dialogs, as its rules see them. Those that may give nothing do so when they are closed.
class Dialogs {
 public:
  virtual ~Dialogs() = default;

  virtual std::optional<QString> AskExaminerReference(const QStringList& knownReferences) = 0;

  // Edits the patient and the previous test, each part handed to `patients` as the operator gives it, so that
  // Cancel takes back only what was typed. True after OK. Its Clear button also clears the readings, unless
  // they are those of a running test.
  virtual bool EditPatientDetails(PatientSeparation& patients, bool testRunning) = 0;

  virtual std::optional<PatientChoice> AskPatientReference(const QString& lastReference) = 0;

  // 0 for the readings that the instrument shows.
  virtual std::optional<int> AskManualStoreNumber() = 0;

  // OK closes the dialog only when `applyPort`, called with the new port in the settings, is true.
  virtual void EditOptions(Settings& settings, const std::function<bool()>& applyPort) = 0;

  virtual FinishedAnswer ShowTestFinished(const FinishedNotice& notice) = 0;
};

}  // namespace selvanix::kx470
