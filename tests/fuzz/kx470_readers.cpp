/*
 * Runs the KX470 program in this process against a simulated audiometer, with the fuzz input in
 * one of two parts: the settings and the instrument's replies, or the command line and the two
 * files of an earlier test. Each run has a ScratchPc of its own, gets its settings through
 * PutSettings and goes through RunKx470, which moves a fake clock on until the program is idle.
 * The bytes sent are then checked by CheckTones, which aborts on a level out of range. Seeds are
 * joined from the same two parts that the readers split.
 */
#include <chrono>
#include <functional>
#include <optional>

#include <QRegularExpression>

#include "dualKX470/level_trace.h"
#include "dualKX470/program.h"
#include "fuzz/readers.h"
#include "fuzz/replies.h"
#include "fuzz/scratch_pc.h"
#include "instrument/records/file_names.h"
#include "instrument/records/previous_test.h"
#include "platform/ansi.h"
#include "support/instruments/in_process_carrier.h"

namespace selvanix::fuzz {
namespace {

using namespace kx470;

// Gives the same answer to a dialog each time and at once, so a run needs nobody at the keyboard
// and takes the same course when an input is tried again.
struct Operator final : Dialogs {
  std::optional<QString> AskExaminerReference(const QStringList&) override { return "JS"; }
  bool EditPatientDetails(PatientSeparation&, bool) override { return true; }
  std::optional<PatientChoice> AskPatientReference(const QString&) override {
    return {{"P1", Ears::RightOnly}};
  }
  std::optional<int> AskManualStoreNumber() override { return 0; }
  void EditOptions(Settings&, const std::function<bool()>&) override {}
  FinishedAnswer ShowTestFinished(const FinishedNotice&) override { return FinishedAnswer::Continue; }
};

// Judged by the bytes on the wire: command, ear, frequency, perhaps the range switch, level and duration.
void CheckTones(const QByteArray& sent) {
  // fromLatin1 turns each byte into the character of the same code, so the pattern works on raw
  // bytes. The dot has to match a line feed too, or a tone whose level byte is 0x0A would go
  // unchecked.
  static const QRegularExpression kTone(R"(\xFF\x00\x1E[\x18\x19][\x01-\x0A]\x15?(.)\x59)",
                                        QRegularExpression::DotMatchesEverythingOption);
  for (const QRegularExpressionMatch& tone : kTone.globalMatch(QString::fromLatin1(sent))) {
    // The level byte has 0x80 added to it: 0x8A is looked up as code 10.
    const double level = LevelOfCode(tone.capturedView(1).front().unicode() - 0x80);
    if (level < -10 || level > 95) qFatal("KX470 has sent a tone of %g dB", level);
  }
}

// Runs a test, and a retest if it is on offer. True when they have given a threshold.
bool RunKx470(
    ScratchPc& pc, SimulatedInstrument& audiometer, const QByteArray& commandLine,
    const std::function<void()>& afterTick = [] {}) {
  SimulatedSerialPort port(audiometer, pc.clock);
  MissingUsbLibrary usb;
  instrument::InstrumentLink link(port, usb);
  Operator dialogs;
  Program program({link, pc.clock, pc.prompts, dialogs, SettingsFile(pc.folder), pc.folder},
                  instrument::FendraCommandLine(FromAnsi(commandLine)));
  const auto finish = [&] {
    // There is no limit in this loop. A caller that wants one puts it into afterTick, as
    // ReadReplies does.
    while (program.Tests().IsRunning() || program.State().indicators.status != Status::Idle) {
      pc.clock.Advance(kTick);
      program.Tick();
      port.BytesWaiting();  // keeps the instrument's time going
      afterTick();
    }
  };

  program.Start();
  if (!program.State().databaseMode) program.Tests().StartTest();
  finish();
  // If this starts nothing, the second finish() returns without a tick.
  program.Tests().RetestFrequency({Ear::Left, Frequency::Hz1000});
  finish();
  CheckTones(audiometer.Received());
  // A program that refuses to close gives false, whatever thresholds it holds.
  return program.RequestClose(false) && HasAnyThreshold(program.State().record.readings.thresholds);
}

// The first value of a key holds, so no input can have the store file written anywhere else.
void PutSettings(const ScratchPc& pc, const QByteArray& lines) {
  // The section heading is written here, so an input starts straight with its lines, as the seeds
  // do.
  pc.Put(kSettingsFile,
         "[KX470]\r\nStore=store.csv\r\nFStore=" + ToAnsi(pc.folder.File("store.csv")) + "\r\n" + lines);
}

// Lines of kx470.ini, then the replies.
bool ReadReplies(const QByteArray& bytes) {
  const auto [settings, replies] = SplitParts(bytes);
  ScratchPc pc;
  PutSettings(pc, settings);
  ReplyPlayer audiometer(replies);
  return RunKx470(pc, audiometer, {}, [&audiometer] {
    // The time is the instrument's, not real time. Once the replies have run out the player stays
    // silent, so the program has to give up by itself within two minutes.
    if (audiometer.SilentFor() > std::chrono::minutes(2)) qFatal("KX470 waits for ever");
  });
}

QByteArrayList ReplySeeds() {
  using enum Listener::Habit;
  struct Case {
    QByteArray settings;
    int rightThreshold;
    Listener::Habit habitAt500Hz = Steady;
  };
  const Case cases[] = {
      {"TEST=0\nAction=0\nRepeat=1\nDATA=0\n", 90},
      {"TEST=0\nAction=2\nRepeat=0\nDATA=1\n", 20, Erratic},
      {"TEST=1\nAction=0\nFamiliarize=1\nDATA=0\n", 95},
      {"TEST=1\nAction=2\nFamiliarize=1\nDATA=1\n", -5, Deaf},
      {"TEST=1\nAction=1\nFamiliarize=0\nRepeat=1\nDATA=1\n", 85, Erratic},
      {"TEST=1\nAction=2\nFamiliarize=0\nDATA=1\n", 0, HoldingSwitch},
      {"TEST=2\nMirelton=1\nOperator0=AB\n", 20},
      {"TEST=3\nDATA=2\n", 20},
  };
  QByteArrayList seeds;
  for (const auto& [lines, rightThreshold, habit] : cases) {
    const QByteArray settings = lines + "HWFREQ=6\n";  // 500 and 1000 Hz
    ReplyRecorder recorder;
    SimulatedAudiometer& audiometer = recorder.audiometer;
    audiometer.readings = audiometer.listener.thresholds = FlatThresholds(20, rightThreshold);
    audiometer.listener.habit = habit;
    // The listener is steady at 1000 Hz in each case, which leaves one frequency to give a
    // threshold even when the habit is Deaf.
    audiometer.listener.habitOnlyAtHertz = 500;
    ScratchPc pc;
    PutSettings(pc, settings);
    // The result is dropped here, because the replay test feeds each seed back and expects it to
    // be taken.
    RunKx470(pc, recorder, {});
    seeds << JoinParts(settings, recorder.Replies());
  }
  return seeds;
}

// The command line, then what both prev.tmp and Seldata.tmp hold.
bool ReadLaunch(const QByteArray& bytes) {
  const auto [commandLine, file] = SplitParts(bytes);
  ScratchPc pc;
  PutSettings(pc, "TEST=2\r\n");
  // Both files get the same bytes, so one input can be in either format. The first seed holds a
  // previous test and the second a Seldata record.
  pc.Put(instrument::kPreviousTestFile, file);
  pc.Put(instrument::kSeldataFile, file);
  SimulatedAudiometer audiometer;
  audiometer.readings = FlatThresholds(10, 25);
  return RunKx470(pc, audiometer, commandLine);
}

QByteArrayList LaunchSeeds() {
  using namespace instrument;
  // The second command line is U and 22 bytes of value 25. It holds no zero byte, so SplitParts
  // cuts where JoinParts joined.
  return {JoinParts("S!", EncodePreviousTest(FlatThresholds(10, 25), QDate(2019, 3, 12))),
          JoinParts('U' + QByteArray(22, 25), EncodeSeldata(SeldataProgramStarted()))};
}

}  // namespace

// Feed takes the first reader whose key fits, so a key here must differ from those of the other
// tables, such as A to O in MireltonReaders.
std::vector<Reader> Kx470Readers() {
  return {
      {'U', "kx470-replies", ReadReplies, ReplySeeds},
      {'V', "kx470-launch", ReadLaunch, LaunchSeeds},
  };
}

}  // namespace selvanix::fuzz
