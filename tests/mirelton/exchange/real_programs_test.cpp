/*
 * Runs the installed programs on a virtual desktop, with a simulated audiometer on port 2, and
 * checks that a launched test and a downloaded one reach the database with the values measured.
 * The settings are written before the program starts, keys and clicks do the work, and the
 * database is read once the program has ended.
 */
#include "mirelton/core/database_file.h"
#include "platform/text_files.h"
#include "support/installed_suite.h"
#include "support/instruments/simulated_audiometer.h"
#include "support/instruments/terminal_carrier.h"
#include "support/mirelton/practice.h"

namespace selvanix::mirelton {
namespace {

using testing::ElementsAre;
using RealPrograms = Practice;

constexpr auto kMainWindow = "Mirelton 5.5 [ A1,";

// Until Fendra has ended, the main window drops its input.
void SaveWithRecallDate(const VirtualDesktop& desktop) {
  // The key is pressed again until the Recall window is there, which is looked for first so that
  // no further key follows. A failed ASSERT leaves just this function, so callers wrap it in
  // ASSERT_NO_FATAL_FAILURE.
  ASSERT_TRUE(WaitUntil([&] {
    if (desktop.HasWindow("Recall")) return true;
    desktop.PressKeys(kMainWindow, {"ctrl+s"});
    return false;
  }));
  desktop.PressKeys("Recall", {"Return"});
  desktop.AwaitNoWindow("Recall");
}

// The instrument program is set to its shortest test: 1 kHz alone, once in each ear.
TEST_F(RealPrograms, ALaunchedAndADownloadedTestAreStoredAsTheyWereMeasured) {
  AddAudiogram("A1", "12/03/2019");
  database.Close();
  InstalledSuite suite;
  settings.kx470Link = "KX470,COM,2";
  SaveSettings(settings, suite.Programs());
  WriteLines(suite.Settings().File("kx470.ini"),
             {"[KX470]", "PORT=2", "TEST=1", "HWFREQ=16388", "Familiarize=0"});
  const SystemClock realTime;
  SimulatedAudiometer audiometer;
  // Four different levels show up a mix of ears or tests: the launched test gives 40 left and 30
  // right, the download 15 and 55.
  audiometer.listener.thresholds = FlatThresholds(40, 30);
  audiometer.readings = FlatThresholds(15, 55);
  const TerminalCarrier com2(audiometer, realTime, 2, suite.Settings());

  const VirtualDesktop& desktop = suite.Desktop();
  ChildProcess& mirelton = suite.Start("Mirelton");
  desktop.PressKeys("Login", {"Return"});
  desktop.PressKeys(kMainWindow, {"ctrl+t"});
  desktop.PressKeys("Mirelton$", {"Return"});
  desktop.AwaitWindow("Test Finished", 2 * kPatience);
  const QSize size = desktop.WindowSize("Test Finished");
  desktop.Click("Test Finished", {size.width() / 4, size.height() - 40});  // ACCEPT
  ASSERT_NO_FATAL_FAILURE(SaveWithRecallDate(desktop));

  desktop.PressKeys(kMainWindow, {"ctrl+d"});
  ASSERT_NO_FATAL_FAILURE(SaveWithRecallDate(desktop));
  desktop.PressKeys(kMainWindow, {"alt+f", "x"});
  ASSERT_TRUE(mirelton.EndsWell());

  OpDatabase(database, settings.databasePath, {});
  // Row 1 is the audiogram added at the start, so the rows after it are the two new tests.
  const auto newTests = [&](const char* fields, const QString& table) {
    return Rows(fields, table + " WHERE rowid > 1");
  };
  // The launched test measured 1 kHz alone and leaves 500 Hz empty; the download fills both.
  EXPECT_THAT(newTests("PatNo, [500Hz], [1kHz]", "TestResultsLeft"), ElementsAre("A1||40", "A1|15|15"));
  EXPECT_THAT(newTests("PatNo, [500Hz], [1kHz]", "TestResultsRight"), ElementsAre("A1||30", "A1|55|55"));
  EXPECT_THAT(newTests("TestType, SerialNo, Calibrated, RecallDate > DateofTest", "TestDetails"),
              ElementsAre("computer|4660|2014-12-05|1", "Upload|4660|2014-12-05|1"));
}

}  // namespace
}  // namespace selvanix::mirelton
