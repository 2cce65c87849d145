/*
 * Checks settings that are stored one to a line and known by their position: the defaults, the
 * parsing and the way back from disk.
 */
#include "mirelton/core/settings.h"

#include "platform/text_files.h"
#include "support/testing.h"

namespace selvanix::mirelton {
namespace {

TEST(Settings, MissingLinesAreWrittenBackAsDefaults) {
  const ScratchFolder folder;
  SaveSettings(LoadSettings(folder), folder);
  EXPECT_THAT(ReadLines(folder.File("mirelton5.ini")),
              testing::ElementsAre(folder.File("mirelton5.mdb"), "", "-", "S5", "KX470,USB", "BANDOFF",
                                   "PRINTBANDOFF", "PREDICTIVEOFF"));
}

TEST(Settings, AreReadByPositionInAnyCase) {
  const Folder folder("/suite");
  const Settings settings =
      ParseSettings({"Clinic.MDB", "HSE2006", "3", "s1", "KX470,COM,2", "bandon", "x"}, folder);
  EXPECT_EQ(settings.databasePath, "/suite/Clinic.MDB");
  EXPECT_EQ(settings.rb470.comPort, 3);
  EXPECT_EQ(settings.rb470.ConversionFile(), "rb470_1.cvt");
  EXPECT_TRUE(settings.chart.bands);
  EXPECT_FALSE(settings.chart.printBands);

  EXPECT_EQ(ParseSettings({"/elsewhere/a.mdb"}, folder).databasePath, "/elsewhere/a.mdb");
  // A path that does not end in .mdb gives way to the default file in the settings folder.
  EXPECT_EQ(ParseSettings({"/elsewhere/a.txt"}, folder).databasePath, "/suite/mirelton5.mdb");
  // The third line holds the port number, so a word there is a type error.
  EXPECT_THAT([&] { ParseSettings({"", "", "COM"}, folder); }, FailsWith(ErrorNumber::TypeMismatch));
}

TEST(Settings, FindTheDatabaseAgainInAFolderThatTheCodePageCannotSpell) {
  const ScratchFolder home;
  // The path is saved and loaded again, so a letter lost in writing would lead to another folder.
  const Folder folder(home.File("Łukasz"));
  QDir().mkpath(folder.Path());
  SaveSettings(LoadSettings(folder), folder);
  EXPECT_EQ(LoadSettings(folder).databasePath, folder.File("mirelton5.mdb"));
}

}  // namespace
}  // namespace selvanix::mirelton
