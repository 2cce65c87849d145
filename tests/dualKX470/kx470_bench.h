#pragma once

#include <functional>
#include <optional>

#include "dualKX470/program.h"
#include "support/fake_clock.h"
#include "support/instruments/in_process_carrier.h"
#include "support/instruments/simulated_audiometer.h"
#include "support/scripted_prompts.h"
#include "support/testing.h"

namespace selvanix::kx470 {

// The operator's answers to the dialogs, and the endings that were shown.
struct ScriptedDialogs final : Dialogs {
  std::optional<QString> AskExaminerReference(const QStringList&) override { return "JS"; }
  std::optional<int> AskManualStoreNumber() override { return storeNumber; }
  std::optional<PatientChoice> AskPatientReference(const QString&) override { return {{reference, ears}}; }
  bool EditPatientDetails(PatientSeparation& patients, bool testRunning) override;
  void EditOptions(Settings& settings, const std::function<bool()>& applyPort) override;
  FinishedAnswer ShowTestFinished(const FinishedNotice& notice) override;

  QString reference = "P1";
  QString surname;
  // What the operator does in the patient's details, in place of an OK with the reference and the surname
  // above; true for OK.
  std::function<bool(PatientSeparation&)> editDetails;
  Ears ears = Ears::Both;
  std::optional<int> storeNumber = 0;
  std::function<void(Settings&)> changeOptions;
  QStringList endings;
  QList<bool> greenEndings;  // for each ending, whether it was shown as a success
};

// Lets a test go on behind an open message box.
struct BusyPrompts final : Prompts {
  explicit BusyPrompts(Prompts& script) : script(script) {}
  Answer Show(const Message& message) override;
  std::optional<QString> ChooseFileToOpen(const FileRequest& file) override {
    return script.ChooseFileToOpen(file);
  }
  std::optional<QString> ChooseFileToSave(const FileRequest& file) override {
    return script.ChooseFileToSave(file);
  }

  Prompts& script;
  std::function<void()> behindNextMessage;
};

// KX470 on a PC of its own, with the simulated audiometer on COM1 and a store file open.
class Bench {
 public:
  // Starts the program with these lines in its settings, where they go before the bench's own: the computer
  // test at 500, 1000 and 4000 Hz, asking for a patient reference.
  void Start(const QStringList& settings = {}, const QString& commandLine = {});

  void Tick();

  // Fails the test when the condition takes more than an hour of the instrument's time.
  void TickUntil(const std::function<bool()>& condition);

  // Until neither an identification nor a test is under way.
  void Finish();

  void RunTest();
  void Retest(Channel channel);

  TestControl& Tests() { return program->Tests(); }
  const Thresholds& Measured() const { return program->State().record.readings.thresholds; }
  QString Ending() const { return dialogs.endings.value(dialogs.endings.size() - 1); }
  QString StorePath() const { return folder.File("store.csv"); }
  QStringList StoreLines() const;

  // The selected frequencies' thresholds, as "10 15 - | 20 20 35".
  QString Audiogram() const;

  // True when the last bytes sent to the instrument are these, given in hexadecimal.
  bool LastSent(const char* hex) const { return audiometer.Received().endsWith(QByteArray::fromHex(hex)); }

  ScratchFolder folder;
  ScratchFolder settingsFolder;
  FakeClock clock;
  ScriptedPrompts prompts;
  BusyPrompts busyPrompts{prompts};
  ScriptedDialogs dialogs;
  Dialogs* dialogsInUse = &dialogs;
  SimulatedAudiometer audiometer;
  Listener& listener = audiometer.listener;
  SimulatedSerialPort port{audiometer, clock};
  MissingUsbLibrary usb;
  instrument::InstrumentLink link{port, usb};
  std::optional<Program> program;
};

inline constexpr auto kPauseQuestion = "Stop test,retry frequency or continue?";
inline constexpr auto kSuccess = "Test sequence completed sucessfully";
inline constexpr auto kWithErrors = "Test sequence complete with errors";

}  // namespace selvanix::kx470
