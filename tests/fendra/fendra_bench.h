#pragma once

#include <functional>
#include <optional>

#include "fendra/launcher.h"
#include "fendra/transfer.h"
#include "instrument/records/file_names.h"
#include "instrument/records/seldata_record.h"
#include "platform/files.h"
#include "support/fake_clock.h"
#include "support/instruments/in_process_carrier.h"
#include "support/instruments/usb_carrier.h"
#include "support/scripted_prompts.h"
#include "support/testing.h"

namespace selvanix::fendra {

// Fendra on a PC of its own, with the instrument on COM2 until a test plugs it into USB.
template <typename Instrument>
class Bench final : private Dialogs, private Launcher {
 public:
  void PlugIntoUsb(const QString& serialNumber) {
    carrier.emplace(device, clock, usb, serialNumber);
    clock.onAdvance = [this] { carrier->Pump(); };
  }

  void RunFendra(const QString& commandLine) { RunFendra(commandLine, *this); }

  void RunFendra(const QString& commandLine, Dialogs& dialogs) {
    RunLauncher({instrument::FendraCommandLine(commandLine), folder, link, clock, *this, prompts, dialogs},
                settings);
    EXPECT_FALSE(link.IsOpen());
    if (carrier) carrier->Pump();
  }

  std::optional<instrument::SeldataRecord> Reply() const {
    const QString path = folder.File(instrument::kSeldataFile);
    return CheckFileExists(path) ? instrument::DecodeSeldata(ReadFile(path)) : std::nullopt;
  }

  ScratchFolder folder;
  ScratchFolder settings;
  FakeClock clock;
  ScriptedPrompts prompts;
  Instrument device;
  SimulatedSerialPort port{device, clock, 2};
  SimulatedUsb usb;
  std::optional<UsbCarrier> carrier;

  // The instrument program: its path and arguments, and what it does. It does not start unless a test says
  // so.
  QStringList launched;
  std::function<bool()> instrumentProgram = [] { return false; };

  // The dialogs: the main texts of the errors shown, and how the transfer went.
  QStringList errors;
  int cancelAfterTicks = 1000;
  int ticks = 0;
  TransferView view;

 private:
  bool RunAndWait(const QString& program, const QStringList& arguments,
                  const Folder& workingFolder) override {
    EXPECT_FALSE(link.IsOpen());
    EXPECT_EQ(workingFolder.Path(), folder.Path());
    launched = QStringList{program} + arguments;
    return instrumentProgram();
  }

  void ShowError(const ErrorTexts& texts) override { errors << texts.mainText; }

  void ShowTransfer(Transfer& transfer) override {
    clock.Advance({});
    for (ticks = 0; !transfer.HasEnded() && ticks < cancelAfterTicks; ++ticks) {
      clock.Advance(kTransferTick);
      transfer.Tick();
    }
    view = transfer.View();
    transfer.Cancel();
  }

  instrument::InstrumentLink link{port, usb};
};

inline instrument::SeldataRecord ErrorRecord(quint8 code, quint8 detail, bool dialogShown = true) {
  return instrument::SeldataError{code, detail, dialogShown};
}

}  // namespace selvanix::fendra
