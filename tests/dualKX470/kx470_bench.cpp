/*
 * Builds a complete program around simulated hardware and plays its operator. Start writes the
 * settings file before it constructs the program, because the program gets its settings from
 * there, and the other Bench methods need that program. Time passes through Tick, on which
 * TickUntil, Finish, RunTest and Retest are built, while the dialogs and prompts answer from
 * inside the program's own calls.
 */
#include "dualKX470/kx470_bench.h"

#include <stdexcept>
#include <utility>

#include "platform/text_files.h"

namespace selvanix::kx470 {

bool ScriptedDialogs::EditPatientDetails(PatientSeparation& patients, bool /*testRunning*/) {
  if (editDetails) return editDetails(patients);
  Patient patient = patients.Record().patient;
  patient.reference = reference;
  patient.surname = surname;
  patients.GiveDetails(patient);
  return true;
}

void ScriptedDialogs::EditOptions(Settings& settings, const std::function<bool()>& applyPort) {
  // A test must set changeOptions before it opens the options, since calling an empty
  // std::function throws.
  changeOptions(settings);
  applyPort();
}

FinishedAnswer ScriptedDialogs::ShowTestFinished(const FinishedNotice& notice) {
  endings << notice.text;
  greenEndings << notice.success;
  return FinishedAnswer::Continue;
}

Answer BusyPrompts::Show(const Message& message) {
  const Answer answer = script.Show(message);
  // The callback is taken out before it runs, so a further message box raised during it does not
  // start it again.
  if (const auto meanwhile = std::exchange(behindNextMessage, {})) meanwhile();
  return answer;
}

void Bench::Start(const QStringList& settings, const QString& commandLine) {
  // The test's lines stand above the bench's own for the same key: tests that pass TEST=2 rely on
  // it prevailing over TEST=1.
  WriteLines(settingsFolder.File(kSettingsFile),
             QStringList{"[KX470]"} + settings +
                 QStringList{"TEST=1", "HWFREQ=70", "DATA=1", "Store=store.csv", "FStore=" + StorePath()});
  program.emplace(Environment{link, clock, busyPrompts, *dialogsInUse, SettingsFile(settingsFolder), folder},
                  instrument::FendraCommandLine(commandLine));
  program->Start();
}

void Bench::Tick() {
  clock.Advance(kTick);
  program->Tick();
}

void Bench::TickUntil(const std::function<bool()>& condition) {
  // The limit counts on the fake clock, so a condition that never comes true ends in an exception
  // instead of an endless loop.
  const Milliseconds deadline = clock.Elapsed() + std::chrono::hours(1);
  while (!condition()) {
    if (clock.Elapsed() > deadline) throw std::runtime_error("The program never got there");
    Tick();
  }
}

void Bench::Finish() {
  TickUntil(
      [this] { return !Tests().IsRunning() && program->State().indicators.status != Status::Connecting; });
}

void Bench::RunTest() {
  Tests().StartTest();
  Finish();
}

void Bench::Retest(Channel channel) {
  Tests().RetestFrequency(channel);
  Finish();
}

QStringList Bench::StoreLines() const { return ReadLinesIfPresent(StorePath()); }

QString Bench::Audiogram() const {
  QStringList ears;
  for (const Ear ear : kEars) {
    QStringList levels;
    for (const Frequency frequency : program->State().settings.rules.frequencyMask.Selected()) {
      const std::optional<int> level = Measured()[{ear, frequency}];
      levels << (level ? QString::number(*level) : "-");
    }
    ears << levels.join(' ');
  }
  return ears.join(" | ");
}

}  // namespace selvanix::kx470
