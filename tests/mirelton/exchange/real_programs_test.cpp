#include "mirelton/core/database_file.h"
#include "platform/text_files.h"
#include "support/installed_suite.h"
#include "support/instruments/simulated_audiometer.h"
#include "support/instruments/terminal_carrier.h"
#include "support/mirelton/practice.h"

namespace selvanix::mirelton {
namespace {

using RealPrograms = Practice;

// The instrument program is set to its shortest test: 1 kHz alone, once in each ear.
TEST_F(RealPrograms, LaunchTestStoresWhatTheListenerHeard) {
  AddAudiogram("A1", "12/03/2019");
  database.Close();
  InstalledSuite suite;
  settings.kx470Link = "KX470,COM,2";
  SaveSettings(settings, suite.Programs());
  WriteLines(suite.Settings().File("kx470.ini"),
             {"[KX470]", "PORT=2", "TEST=1", "HWFREQ=16388", "Familiarize=0"});
  const SystemClock realTime;
  SimulatedAudiometer audiometer;
  audiometer.listener.thresholds = FlatThresholds(40, 30);
  const TerminalCarrier com2(audiometer, realTime, 2, suite.Settings());

  const QString mainWindow = "Mirelton 5.5 [ A1,";
  const VirtualDesktop& desktop = suite.Desktop();
  ChildProcess& mirelton = suite.Start("Mirelton");
  desktop.PressKeys("Login", {"Return"});
  desktop.PressKeys(mainWindow, {"ctrl+t"});
  desktop.PressKeys("Mirelton$", {"Return"});
  desktop.AwaitWindow("Test Finished", 2 * kPatience);
  const QSize size = desktop.WindowSize("Test Finished");
  desktop.Click("Test Finished", {size.width() / 4, size.height() - 40});  // ACCEPT

  // Until Fendra has ended, the main window drops its input.
  ASSERT_TRUE(WaitUntil([&] {
    if (desktop.HasWindow("Recall")) return true;
    desktop.PressKeys(mainWindow, {"ctrl+s"});
    return false;
  }));
  desktop.PressKeys("Recall", {"Return"});
  desktop.AwaitNoWindow("Recall");
  desktop.PressKeys(mainWindow, {"alt+f", "x"});
  ASSERT_TRUE(mirelton.EndsWell());

  OpDatabase(database, settings.databasePath, {});
  const auto newTest = [&](const char* fields, const QString& table) {
    return Rows(fields, table + " WHERE rowid > 1");
  };
  EXPECT_EQ(newTest("PatNo, [500Hz], [1kHz]", "TestResultsLeft"), QStringList{"A1||40"});
  EXPECT_EQ(newTest("PatNo, [500Hz], [1kHz]", "TestResultsRight"), QStringList{"A1||30"});
  EXPECT_EQ(newTest("TestType, SerialNo, Calibrated, RecallDate > DateofTest", "TestDetails"),
            QStringList{"computer|4660|2014-12-05|1"});
}

}  // namespace
}  // namespace selvanix::mirelton
