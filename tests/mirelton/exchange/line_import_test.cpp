#include <QTest>

#include "mirelton/exchange/line_import_samples.h"
#include "platform/text_files.h"
#include "support/mirelton/app/running_mirelton.h"

namespace selvanix::mirelton {
namespace {

using testing::ElementsAre;

constexpr auto kOldTag = "[mlt/3.1 format] and more";

class LineImports : public RunningMirelton {
 protected:
  void SetUp() override { ASSERT_TRUE(Start()); }

  QWidget& OpenOldVersion(bool createBaseline) {
    prompts.Expect("Create baseline audiogram", createBaseline ? Answer::Yes : Answer::No);
    if (createBaseline) prompts.Expect("sorted in test date order");
    Press(Window(), "mnuImportM3_1");
    return *Find(Window(), "FormImport");
  }

  QWidget& OpenHarnock() {
    QTest::keyClick(&Window(), Qt::Key_R, Qt::ControlModifier);
    return *Find(Window(), "FormImport");
  }

  void Import(QWidget& dialog, const QStringList& lines, const QStringList& messages = {}) {
    WriteLines(folder.File("import.csv"), lines);
    prompts.ExpectFile(folder.File("import.csv"));
    for (const QString& message : messages) prompts.Expect(message);
    Press(dialog, "Command2");
  }
};

TEST_F(LineImports, OldVersionLinesFindOrMakeTheirPatients) {
  AddAudiogram("MLT1", "01/01/2001");
  Import(OpenOldVersion(false),
         {kOldTag, OldLine("", "Ash"), OldLine("12345678901234567890", "\"Elm, Jr\""), "",
          OldLine("1234567890123456", "\"ELM, JR\"", "01/06/2006"), OldLine("1234567890123456", "Oak"),
          OldLine("1234567890123456", "OAK", "01/06/2006"), OldLine("1234567890123456", "Oak"),
          OldLine("MLT2", "Ash"), OldLine("7", "Fir", ""), OldLine("8", "Yew", "01/06/2005", "5,x,"),
          OldLine("9", "Box", "01/06/2005", "5,10,1500"), "10,Short,", OldLine("11", "Late")},
         {"File format error. Pat No: 8", ". Patient No10,Short,", "1 line was not imported"});

  EXPECT_THAT(Rows("PatNo, TestDate, [250Hz], [500Hz], [1_5kHz], [8kHz]", "TestResultsLeft WHERE rowid > 1"),
              ElementsAre("MLT2|2005-06-01||1|3|8", "1234567890123456|2005-06-01||1|3|8",
                          "1234567890123456|2006-06-01||1|3|8", "1234567890_1|2005-06-01||1|3|8",
                          "1234567890_1|2006-06-01||1|3|8", "9|2005-06-01||5||"));
  EXPECT_THAT(Rows("Sex, DOB, Company, TestType, SerialNo",
                   "PatDetails JOIN TestDetails USING (PatNo) WHERE PatNo = '9'"),
              ElementsAre("Female|1960-01-01|Works|bekesy|77"));
  EXPECT_EQ(Window().Browser().GetRegister().RecordCount(), 5);
}

TEST_F(LineImports, OnlyTheLineThatMakesAPatientMakesABaseline) {
  Import(OpenOldVersion(true), {kOldTag, OldLine("1", "Ash"), OldLine("1", "Ash", "01/06/2007")});
  EXPECT_THAT(
      Rows("TestDate, TestTime, [500Hz], [8kHz]", "TestResultsRight ORDER BY TestDate"),
      ElementsAre("2003-06-01|00:00:00||38", "2005-06-01|10:30:00|11|18", "2007-06-01|10:30:00|11|18"));
}

TEST_F(LineImports, StartWaitsForBrowseModeAndStopEndsAfterTheLine) {
  Press(Window(), "mnuAddPatient");
  QWidget& dialog = OpenOldVersion(false);
  EXPECT_FALSE(Find(dialog, "Command2")->isEnabled());
  Press(Window(), "mnuCancel");

  clock.onAdvance = [&] {
    Window().GetCommands().Run("mnuAddPatient");
    if (TextOf(dialog, "Text1") == "2") Press(dialog, "Command1");
  };
  Import(dialog, {kOldTag, OldLine("1", "A"), OldLine("2", "B"), OldLine("3", "C"), OldLine("4", "D")});
  EXPECT_THAT(Rows("PatNo", "PatDetails"), ElementsAre("1", "2", "3"));
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(GetServices().activity.IsIdle());
}

TEST_F(LineImports, AFileOfAnotherKindLeavesTheWindowToBeClosed) {
  QWidget& dialog = OpenOldVersion(false);
  Import(dialog, {"MLT/3.1 Format", OldLine("1", "A")}, {"This is not an Mirelton 3.1 file type."});
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(Find(dialog, "Command2")->isEnabled());
  Press(dialog, "Command1");
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(LineImports, HarnockRecordsAreTranslated) {
  AddAudiogram("K", "01/01/2005");
  QWidget& dialog = OpenHarnock();
  EXPECT_EQ(dialog.windowTitle(), "Import Harnock Data");
  const QString record = HarnockLine({{7, "2.5"},
                                      {13, " female "},
                                      {49, "o"},
                                      {50, "?"},
                                      {57, "B"},
                                      {59, "Y"},
                                      {61, "25dB"},
                                      {62, "NR"},
                                      {63, "0"},
                                      {64, "-5"},
                                      {69, "40"}});
  Import(dialog,
         {record, "  ", record, HarnockLine({{2, "K"}}), HarnockLine({{2, ""}}), HarnockLine({{40, "noon"}}),
          HarnockLine({{2, "H2"}, {6, ""}}), HarnockLine({{2, "H3"}})},
         {"Type mismatch", "2 lines were not imported"});

  EXPECT_THAT(Rows("PatNo, Surname, Forenames, DOB, Sex", "PatDetails ORDER BY PatNo"),
              ElementsAre("H1|Ash|Mary Jo|1965-01-01|Female", "K|Ash|Mary Jo|1980-01-01|Male"));
  const auto of = [](const char* table) { return table + QString(" WHERE PatNo = 'H1'"); };
  EXPECT_THAT(Rows("LengthofService, TimeofTest", of("TestDetails")), ElementsAre("30|08:05:00"));
  EXPECT_THAT(Rows("[250Hz], [500Hz], [1kHz], [1_5kHz], [2kHz], [3kHz]", of("TestResultsRight")),
              ElementsAre("25||0||-5|"));
  EXPECT_THAT(Rows("[250Hz]", of("TestResultsLeft")), ElementsAre("40"));
  EXPECT_THAT(Rows("[Q 1], [Q 2], [Q 3], [Q 9], [Q 11], [Q 12], [Q 15], [Q 16], [Q 17]", of("TestQuestions")),
              ElementsAre("1|-1|0|-1|1|1|1|-1|0"));
}

}  // namespace
}  // namespace selvanix::mirelton
