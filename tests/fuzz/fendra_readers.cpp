/*
 * Feeds arbitrary bytes to Fendra as instrument replies, received data, settings or language
 * files. FendraPc makes one whole run on simulated links and stands in for the dialogs and the
 * launcher. A reader takes one input apart and returns whether it was accepted, and its seed
 * function supplies well-formed inputs in the same layout. FendraReaders pairs them up for the
 * fuzzer.
 */
#include <chrono>
#include <optional>

#include "fendra/error_texts.h"
#include "fendra/launcher.h"
#include "fendra/transfer.h"
#include "fuzz/readers.h"
#include "fuzz/replies.h"
#include "fuzz/scratch_pc.h"
#include "instrument/records/file_names.h"
#include "support/instruments/in_process_carrier.h"
#include "support/instruments/record_instrument.h"
#include "support/instruments/scripted_instrument.h"
#include "support/instruments/usb_carrier.h"

namespace selvanix::fuzz {
namespace {

using namespace fendra;
using namespace instrument;

enum class Cable { Serial, Usb };

// Fendra with an instrument on COM1, or on USB once it is plugged in there.
class FendraPc final : public ScratchPc, private Dialogs, private Launcher {
 public:
  explicit FendraPc(SimulatedInstrument& instrument) : instrument_(instrument) {}

  void PlugIntoUsb(const QString& serialNumber) { carrier_.emplace(instrument_, clock, usb_, serialNumber); }

  // False when the run ends with an error.
  bool Run(const QByteArray& commandLine) {
    clock.onAdvance = [this] {
      // The clock is simulated, so a wait without end shows as time passing and not as a hang.
      // Aborting turns it into a finding.
      if (clock.Elapsed() > std::chrono::minutes(1)) qFatal("Fendra waits for ever");
      if (carrier_) carrier_->Pump();
    };
    // The arguments are plain C strings, so a zero byte in the input ends the command line.
    const char* const arguments[] = {kFendraProgram, commandLine.constData()};
    RunLauncher({FendraCommandLine::FromArguments(2, arguments), folder, link_, clock, *this, prompts, *this},
                folder);
    return !failed_;
  }

 private:
  bool RunAndWait(const QString&, const QStringList&, const Folder&) override { return true; }
  void ShowError(const ErrorTexts& /*texts*/) override { failed_ = true; }

  // A register is waited for until the user gives up.
  void ShowTransfer(Transfer& transfer) override {
    constexpr int kPatience = 200;
    for (int ticks = 0; !transfer.HasEnded() && ticks < kPatience; ++ticks) {
      clock.Advance(kTransferTick);
      transfer.Tick();
    }
    transfer.Cancel();
  }

  SimulatedInstrument& instrument_;
  SimulatedSerialPort port_{instrument_, clock};
  SimulatedUsb usb_;
  std::optional<UsbCarrier> carrier_;
  // link_ is built from port_ and usb_, so it has to be declared after them.
  InstrumentLink link_{port_, usb_};
  // Nothing resets this, so each FendraPc serves for a single run.
  bool failed_ = false;
};

// Readers and seeds share this function, so recorded replies are played back to the same kind of
// run that produced them.
bool ServeAudiometer(SimulatedInstrument& audiometer, Cable cable, const QByteArray& commandLine) {
  FendraPc pc(audiometer);
  if (cable == Cable::Usb) pc.PlugIntoUsb(kAudiometerUsbSerialNumber);
  return pc.Run(commandLine);
}

// The command line, then the replies.
template <Cable kCable>
bool ReadAudiometer(const QByteArray& bytes) {
  const auto [commandLine, replies] = SplitParts(bytes);
  ReplyPlayer audiometer(replies);
  return ServeAudiometer(audiometer, kCable, commandLine);
}

template <Cable kCable>
QByteArrayList AudiometerSeeds() {
  QByteArrayList seeds;
  for (const QByteArray commandLine : {"0!", "S!B", "W!"}) {
    // The recorder's audiometer must be set to the same link as the cable, or the seeds would not
    // fit their reader.
    ReplyRecorder recorder;
    recorder.audiometer.onUsb = kCable == Cable::Usb;
    recorder.audiometer.readings = FlatThresholds(10, 25);
    ServeAudiometer(recorder, kCable, commandLine);
    seeds << JoinParts(commandLine, recorder.Replies());
  }
  return seeds;
}

// The command line, then what the instrument sends.
bool ReadRecordInstrument(const QByteArray& bytes) {
  constexpr qsizetype kBytesPerTick = 96;
  const auto [commandLine, sent] = SplitParts(bytes);
  ScriptedInstrument instrument;
  for (qsizetype from = 0; from < sent.size(); from += kBytesPerTick) {
    // The whole-number division comes first: 200 bytes go out as 96, 96 and 8, after 0, 1 and 2
    // ticks.
    instrument.Send(sent.mid(from, kBytesPerTick), from / kBytesPerTick * kTransferTick);
  }
  FendraPc pc(instrument);
  pc.PlugIntoUsb(kRecordInstrumentSerialNumber);
  // The same bytes also serve as the register file, so a command line that sends a register reads
  // them too.
  pc.Put(kRegisterExchangeFile, sent);
  return pc.Run(commandLine);
}

QByteArrayList RecordInstrumentSeeds() {
  RecordInstrument instrument;
  instrument.records = {QByteArray(48, '\x10'), QByteArray(48, '\x10')};
  // Z is 5A, the byte that asks for the records. They are collected by the second exchange, a
  // second later.
  instrument.Exchange("Z", {});
  const QByteArray records = instrument.Exchange({}, std::chrono::seconds(1));
  // The 45 fields of the last seed are the 23 before the thresholds and the 22 thresholds.
  return {JoinParts("P ", records), JoinParts("Q ", records), JoinParts("X ", "text"),
          JoinParts("0 ", QByteArray("15,").repeated(45) + "\r\n" + kEndOfRegister)};
}

bool ReadSettings(const QByteArray& bytes) {
  SimulatedAudiometer audiometer;
  FendraPc pc(audiometer);
  pc.Put("selvanix.INI", bytes);
  // W names no port, so the one in the settings under test is used.
  return pc.Run("W");
}

bool ReadLanguage(const QByteArray& bytes) {
  constexpr int kHighestDialogCode = 0x30;
  const LanguageFile language(bytes);
  bool translates = false;
  for (int code = 0; code <= kHighestDialogCode; ++code) {
    for (const RunMode mode : {RunMode::Download, RunMode::RecordDownload}) {
      // The operator |= does not stop at the first difference, so every code is described with the
      // given language file.
      translates |=
          DescribeError(code, 1, mode, language).mainText != DescribeError(code, 1, mode, {}).mainText;
    }
  }
  return translates;
}

}  // namespace

std::vector<Reader> FendraReaders() {
  using Seeds = QByteArrayList;
  // Each seed must have the layout its reader splits: two joined parts for the first three, a
  // plain file for the others.
  return {
      {'P', "fendra-serial", ReadAudiometer<Cable::Serial>, AudiometerSeeds<Cable::Serial>},
      {'Q', "fendra-usb", ReadAudiometer<Cable::Usb>, AudiometerSeeds<Cable::Usb>},
      {'R', "fendra-records", ReadRecordInstrument, RecordInstrumentSeeds},
      {'S', "fendra-settings", ReadSettings, [] { return Seeds{"[COMMS]\r\nPORT=1\r\n"}; }},
      {'T', "language", ReadLanguage, [] { return Seeds{"#10:Erreur inconnue;\r\n#17:Annul\xE9\r\n"}; }},
  };
}

}  // namespace selvanix::fuzz
