/*
 * Runs the real Fendra and KX470 programs on a virtual desktop against a simulated audiometer,
 * once through a terminal carrier and once through a USB carrier. Both tests set up the listener
 * and carrier first, then call RunShortestTest, which prepares the files, starts Fendra and
 * accepts the result. They finish by decoding what was left in the program folder and comparing it
 * with ExpectedRecord.
 */
#include "instrument/records/file_names.h"
#include "instrument/records/previous_test.h"
#include "instrument/records/sel470_record.h"
#include "platform/text_files.h"
#include "support/installed_suite.h"
#include "support/instruments/simulated_audiometer.h"
#include "support/instruments/terminal_carrier.h"
#include "support/instruments/usb_carrier.h"

namespace selvanix::instrument {
namespace {

// The shortest computer test there is: 1 kHz alone, once in each ear, without familiarization.
void RunShortestTest(InstalledSuite& suite, const QString& commandLine) {
  WriteLines(suite.Settings().File("kx470.ini"), {"[KX470]", "TEST=1", "HWFREQ=16388", "Familiarize=0"});
  // The old levels of 10 differ from the listener's 40 and 30, so a result that merely echoed this
  // file would fail the comparison.
  WriteFile(suite.Programs().File(kPreviousTestFile),
            EncodePreviousTest(FlatThresholds(10, 10), {2019, 3, 12}));

  ChildProcess& fendra = suite.Start(kFendraProgram, {commandLine});
  const VirtualDesktop& desktop = suite.Desktop();
  desktop.PressKeys("Mirelton", {"Return"});
  desktop.AwaitWindow("Test Finished", 2 * kPatience);
  const QSize size = desktop.WindowSize("Test Finished");
  desktop.Click("Test Finished", {size.width() / 4, size.height() - 40});  // ACCEPT
  // A failed ASSERT leaves just this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
  // to stop as well.
  ASSERT_TRUE(fendra.EndsWell());
}

Sel470Record ExpectedRecord() {
  Sel470Record expected{
      .testType = RecordStatus::Computer, .serialNumber = 4660, .calibrationDate = "5/12/2014"};
  // No other level is set, so equality also demands that no further frequency was recorded.
  ThresholdAt(expected.current, false, 1000) = 40;
  ThresholdAt(expected.current, true, 1000) = 30;
  return expected;
}

TEST(RealPrograms, FendraStartsKX470WhichHandsBackTheListenersThresholds) {
  InstalledSuite suite;
  const Folder& programs = suite.Programs();
  const SystemClock clock;
  SimulatedAudiometer audiometer;
  audiometer.listener.thresholds = FlatThresholds(40, 30);
  const TerminalCarrier com2(audiometer, clock, 2, suite.Settings());

  ASSERT_NO_FATAL_FAILURE(RunShortestTest(suite, "S\""));
  const Sel470Record expected = ExpectedRecord();
  EXPECT_EQ(DecodeSel470(ReadFile(programs.File(kSel470File))), expected);
  const auto result = std::get<SeldataResult>(DecodeSeldata(ReadFile(programs.File(kSeldataFile))).value());
  EXPECT_EQ(result.thresholds, expected.current);
  EXPECT_EQ(result.head.transducer, "TDH39");
  EXPECT_FALSE(CheckFileExists(programs.File(kPreviousTestFile)));
  // RunShortestTest puts no PORT line in the file, so this one has to appear during the run.
  EXPECT_THAT(ReadLines(suite.Settings().File("kx470.ini")), testing::Contains("PORT=2"));
}

TEST(RealPrograms, KX470TakesAUsbAudiometerOverFromFendra) {
  const SystemClock clock;
  const SimulatedUsb usb;
  SimulatedAudiometer audiometer;
  audiometer.onUsb = true;
  audiometer.listener.thresholds = FlatThresholds(40, 30);
  const UsbCarrier plugged(audiometer, clock, usb, kAudiometerUsbSerialNumber);
  InstalledSuite suite;
  // A child process gets its environment when it starts, so this must precede RunShortestTest.
  suite.SetVariable("LD_LIBRARY_PATH", StandInUsbLibraryFolder());

  ASSERT_NO_FATAL_FAILURE(RunShortestTest(suite, "S "));
  EXPECT_EQ(DecodeSel470(ReadFile(suite.Programs().File(kSel470File))), ExpectedRecord());
}

}  // namespace
}  // namespace selvanix::instrument
