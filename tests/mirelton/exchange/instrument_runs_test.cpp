#include <QComboBox>

#include "instrument/records/sel470_record.h"
#include "instrument/records/seldata_record.h"
#include "platform/text_files.h"
#include "support/mirelton/app/running_mirelton.h"
#include "undeletable_file.h"

namespace selvanix::mirelton {
namespace {

using namespace instrument;
using namespace std::chrono_literals;
using testing::ElementsAre;

RecordThresholds Levels() {
  RecordThresholds levels;
  levels.left[4] = 25;
  levels.right[0] = -10;
  return levels;
}

QByteArray Download(const QString& calibrated = "0/1/2000") {
  return EncodeSeldata(SeldataResult{{.serialNumber = 300, .calibrationDate = calibrated}, Levels()});
}

QByteArray LaunchedTest(const QString& calibrated = "3/4/2019") {
  return EncodeSel470({Levels(), {}, RecordStatus::Computer, 4712, calibrated});
}

class InstrumentRun : public RunningMirelton {
 protected:
  void SetUp() override {
    WriteFile(folder.Program("Fendra"), {});
    ASSERT_TRUE(Start());
  }

  // A null reply is a file that is not written.
  void Run(const QString& command, const QByteArray& seldata, const QByteArray& sel470 = {}) {
    launcher.run = [=, this](const QString& program, const QStringList& arguments) {
      EXPECT_EQ(program, folder.Program("Fendra"));
      EXPECT_TRUE(GetServices().activity.IsJobRunning());
      commandLine = arguments;
      wasMinimised = Window().isMinimized();
      if (!seldata.isNull()) WriteFile(folder.File("SELDATA.TMP"), seldata);
      if (!sel470.isNull()) WriteFile(folder.File("Sel470.tmp"), sel470);
      return true;
    };
    Press(Window(), command);
  }

  // Left 1 kHz, right 125 Hz, test type, serial number and calibration date.
  QStringList Boxes() {
    QStringList texts;
    for (const char* name : {"Text1(2)", "Text1(20)", "Combo1", "TextField2(4)", "MBoxDate(5)"}) {
      texts << TextOf(Window(), name);
    }
    return texts;
  }

  QStringList commandLine;
  bool wasMinimised = false;
};

TEST_F(InstrumentRun, ALaunchedTestFillsANewTestOfTheShownPatient) {
  AddAudiogram("1", "12/03/2005", 15);
  Run("mnuTest", Download(), LaunchedTest());

  EXPECT_THAT(commandLine, ElementsAre("S "));
  EXPECT_TRUE(wasMinimised);
  EXPECT_FALSE(Window().isMinimized());
  const QString ear = QString("15,").repeated(11);
  EXPECT_THAT(ReadLines(folder.File("prev.tmp")), ElementsAre(ear, ear, "", "", "12-03-2005"));
  EXPECT_THAT(Boxes(), ElementsAre("25", "-10", "computer", "4712", "03/04/2019"));
  EXPECT_FALSE(CheckFileExists(folder.File("Seldata.tmp")) || CheckFileExists(folder.File("Sel470.tmp")));
  EXPECT_EQ(Rows("PatNo", "TestDetails").size(), 1);

  Run("mnuTest", Download(), LaunchedTest("31/2/2019"));
  EXPECT_EQ(TextOf(Window(), "MBoxDate(5)"), "__/__/____");

  WhenDialogOpens("FormRecall", [](QWidget& recall) { Press(recall, "Command3"); });
  Press(Window(), "mnuPost");
  EXPECT_THAT(Rows("PatNo, TestType, RecallDate", "TestDetails"),
              ElementsAre("1|-|", "1|computer|2022-06-15"));
}

// Only a download finds its test in Seldata.tmp.
TEST_F(InstrumentRun, ALaunchedTestNeedsOnlyTheKindOfItsSeldataRecord) {
  constexpr qsizetype kHeadSize = 65;
  for (const qsizetype size : {kHeadSize, qsizetype(1)}) {
    Run("mnuTest", Download().first(size), LaunchedTest());
    EXPECT_THAT(Boxes(), ElementsAre("25", "-10", "computer", "4712", "03/04/2019")) << size;
    Press(Window(), "mnuCancel");
  }
}

// The year of the calibration date is the last that a launched test needs of its Sel470.tmp.
TEST_F(InstrumentRun, ALaunchedTestIsTakenFromASel470ThatEndsWithTheYearOfItsDate) {
  const struct {
    const char* date;
    qsizetype shortest;
    const char* shown;
  } cases[] = {{"3/4/2019", 99, "03/04/2019"}, {"15/12/2019", 101, "15/12/2019"}};
  for (const auto& [date, shortest, shown] : cases) {
    const QByteArray sel470 = LaunchedTest(date);
    Run("mnuTest", Download(), sel470.first(shortest));
    EXPECT_THAT(Boxes(), ElementsAre("25", "-10", "computer", "4712", shown)) << date;
    Press(Window(), "mnuCancel");

    prompts.Expect("An error has occurred: Input past end of file Error No: 62 (getkx470readings:954)");
    Run("mnuTest", Download(), sel470.first(shortest - 1));
    EXPECT_THAT(Boxes(), ElementsAre("", "", "", "", "__/__/____")) << date;
    EXPECT_FALSE(CheckFileExists(folder.File("Sel470.tmp")));
    Press(Window(), "mnuCancel");
  }
  EXPECT_THAT(ReadLines(folder.File("err.log")).join('\n'), HasText("Error No: 62 (getkx470readings:954)"));
}

// Of any other reply, a launch reads the kind and the status of a register exchange. The result of the launch
// before stays the instrument's, so that its recall date is asked for.
TEST_F(InstrumentRun, ALaunchedTestReadsOfAnyOtherReplyNoMoreThanItsOutcomeNeeds) {
  AddAudiogram("1", "12/03/2005");
  const struct {
    QByteArray seldata;
    const char* message;
    Milliseconds pause;
  } cases[] = {
      {EncodeSeldata(SeldataStatus{}).first(5),
       "No results\r\nMissing 'block transfer' test type value (RB470). , 851", 0ms},
      {EncodeSeldata(SeldataProgramStarted{}).first(1), "No results: (153)", 500ms},
      {"\x9a", "No results\r\nSeldata byte= 154 Check all your file versions for compatibility 152A", 500ms},
  };
  for (const auto& reply : cases) {
    clock.Advance(1min);  // a moment of its own for each new test
    Run("mnuTest", Download(), LaunchedTest());
    prompts.Expect(reply.message);
    const Milliseconds start = clock.Elapsed();
    Run("mnuTest", reply.seldata);
    EXPECT_EQ(clock.Elapsed() - start, reply.pause) << reply.message;
    EXPECT_THAT(Boxes(), ElementsAre("25", "-10", "computer", "4712", "03/04/2019"));
    WhenDialogOpens("FormRecall", [](QWidget& recall) { Press(recall, "Command3"); });
    Press(Window(), "mnuPost");
  }
  EXPECT_THAT(Rows("RecallDate", "TestDetails"), ElementsAre("", "2022-06-15", "2022-06-15", "2022-06-15"));
}

// Of an error record a reply reads bytes 3 and 4, and of a register exchange byte 5. One that ends before
// them is read past its end, which the standard message tells of, and the outcome goes on without the byte:
// an error is logged without it, and a register exchange without a status has no records waiting. An error
// takes the result of the run before from the instrument, so that no recall date is asked for; a register
// exchange that has records waiting cancels the record.
TEST_F(InstrumentRun, AnErrorOrARegisterExchangeThatEndsBeforeItsOutcomeIsReadPastItsEnd) {
  AddAudiogram("1", "12/03/2005");
  // What the window does with the new test that the run before filled.
  enum class Then { RecallAsked, RecallNotAsked, Cancelled };
  const QByteArray error = EncodeSeldata(SeldataError{2, 0x1A, true}) + '\xff';
  const QByteArray exchange = EncodeSeldata(SeldataStatus{{.status = RecordStatus::RegisterExchange}});
  const char* noExchange = "No results Missing 'block transfer' test type value (RB470)., 851";
  const struct {
    QByteArray reply;
    bool pastEnd;
    const char* message;  // after the standard one, when that comes
    const char* logged;   // likewise
    Then then;
  } cases[] = {
      {error.first(1), true, nullptr, "Fendra Error: ,", Then::RecallNotAsked},
      {error.first(2), true, nullptr, "Fendra Error: ,", Then::RecallNotAsked},
      {error.first(3), true, nullptr, "Fendra Error: 2,", Then::RecallNotAsked},
      {error.first(4), false, "\r\n\r\nNo instrument found  2,1A(hex) \r\n(",
       "Audiometer Error (fendra) No instrument found 2,1A(hex) ", Then::RecallNotAsked},
      {error.first(5), false, nullptr, "Fendra Error: 2,1A", Then::RecallNotAsked},
      {error, false, nullptr, "Fendra Error: 2,1A", Then::RecallNotAsked},
      {exchange.first(1), true, "(RB470). , 851", noExchange, Then::RecallAsked},
      {exchange.first(4), true, "(RB470). , 851", noExchange, Then::RecallAsked},
      {exchange.first(5), false, "Seldata.csv file not found. , 850",
       "No results Seldata.csv file not found., 850", Then::Cancelled},
  };
  const struct {
    const char* command;
    const char* reader;
    QByteArray sel470;  // of the run before
  } roads[] = {{"mnuTest", " (getkx470readings:954)", LaunchedTest()},
               {"mnuGetData", " (getseldata:954)", {}}};
  constexpr qsizetype kLoggedAt = 20;  // " dd/mm/yyyy hh:mm:ss" ends each line of the log
  for (const auto& road : roads) {
    const QString pastEnd =
        "An error has occurred: Input past end of file Error No: 62" + QString(road.reader);
    for (const auto& reply : cases) {
      SCOPED_TRACE(QString("%1 %2").arg(road.command).arg(reply.reply.size()).toStdString());
      clock.Advance(1min);  // a moment of its own for each new test
      Run(road.command, Download(), road.sel470);
      const qsizetype logged = ReadLines(folder.File("err.log")).size();
      if (reply.pastEnd) prompts.Expect(pastEnd);
      if (reply.message) prompts.Expect(reply.message);
      Run(road.command, reply.reply);

      QStringList lines = ReadLines(folder.File("err.log")).mid(logged);
      for (QString& line : lines) line.chop(kLoggedAt);
      EXPECT_EQ(lines, (reply.pastEnd ? QStringList(pastEnd) : QStringList()) << reply.logged);
      EXPECT_FALSE(CheckFileExists(folder.File("Seldata.tmp")));

      const QStringList saved = Rows("RecallDate", "TestDetails");
      if (reply.then == Then::RecallAsked)
        WhenDialogOpens("FormRecall", [](QWidget& recall) { Press(recall, "Command3"); });
      Press(Window(), "mnuPost");
      if (reply.then == Then::Cancelled) {
        EXPECT_EQ(Window().CurrentPage(), RecordWindow::RegisterPage);
        EXPECT_EQ(Rows("RecallDate", "TestDetails"), saved);
      } else {
        EXPECT_EQ(Rows("RecallDate", "TestDetails"),
                  saved + QStringList(reply.then == Then::RecallAsked ? "2022-06-15" : ""));
      }
    }
  }
}

TEST_F(InstrumentRun, ThePortChosenInTheConfigurationGoesToFendra) {
  Press(Window(), "mnuConfiguration");
  WhenDialogOpens("FormCommPort", [](QWidget& dialog) {
    EXPECT_EQ(TextOf(dialog, "ComboKX470Port"), "COM -");
    Find<QComboBox>(dialog, "ComboKX470Port")->setCurrentIndex(3);
    Press(dialog, "cmdOK");
  });
  Press(*Find(Window(), "FormConfig"), "Command2");
  Press(*Find(Window(), "FormConfig"), "CommandOK");
  Run("mnuGetData", Download());
  EXPECT_THAT(commandLine, ElementsAre("0#"));
}

TEST_F(InstrumentRun, ADownloadIntoAnEmptyRegisterOpensANewPatient) {
  Run("mnuGetData", Download());
  EXPECT_THAT(commandLine, ElementsAre("0 "));
  EXPECT_FALSE(wasMinimised);
  EXPECT_THAT(Boxes(), ElementsAre("25", "-10", "Upload", "300", "01/01/2000"));
}

TEST_F(InstrumentRun, AStoredTestIsNeverChanged) {
  AddAudiogram("1", "12/03/2005", 15);
  Press(Window(), "mnuEditRecord");
  const QStringList before = Boxes();
  prompts.Expect("Running a test is not allowed");
  Run("mnuTest", Download(), LaunchedTest());
  Run("mnuGetData", Download());
  EXPECT_THAT(commandLine, ElementsAre("0 "));
  EXPECT_EQ(Boxes(), before);
}

TEST_F(InstrumentRun, AnythingButAWholeNewResultLeavesTheBoxesEmpty) {
  const struct {
    const char* command;
    QByteArray seldata;
    QByteArray sel470;
    const char* message;
  } cases[] = {
      {"mnuTest", {}, {}, "No results\r\nSeldata file not found. , 100A"},
      {"mnuGetData", {}, {}, "Seldata file not found. , 100B"},
      {"mnuGetData", Download().chopped(1), {}, "Input past end of file Error No: 62 (getseldata:954)"},
      {"mnuTest", Download(), {}, "Sel470.tmp file not found 102A"},
      {"mnuTest", Download(), LaunchedTest().first(60), "Input past end of file Error No: 62"},
      {"mnuTest", Download(), "", "No results"},
      {"mnuTest",
       EncodeSeldata(SeldataError{}),
       {},
       "(fendra)\r\n\r\nUnknown error  0,0(hex) \r\n(launch data)"},
      {"mnuGetData", EncodeSeldata(SeldataError{2, 26}), {}, "No instrument found  2,1A(hex) \r\n(getdata)"},
      {"mnuTest", EncodeSeldata(SeldataError{6, 11, false}), {}, nullptr},
      {"mnuTest", EncodeSeldata(SeldataStatus{}), {}, "(RB470). , 851"},
      {"mnuTest", EncodeSeldata(SeldataError{}).first(3), {}, "Input past end of file Error No: 62"},
      {"mnuTest", EncodeSeldata(SeldataProgramStarted{}), {}, "No results: (153)"},
      {"mnuGetData", EncodeSeldata(SeldataProgramStarted{}), {}, "byte= 153 Check all your file versions"},
      {"mnuGetData",
       EncodeSeldata(SeldataProgramStarted{}).first(1),
       {},
       "byte= 153 Check all your file versions"},
      {"mnuGetData", EncodeSeldata(SeldataStatus{}).first(5), {}, "(RB470). , 851"},
  };
  for (const auto& reply : cases) {
    WriteFile(folder.File("Seldata.tmp"), Download());
    WriteFile(folder.File("sel470.tmp"), LaunchedTest());
    if (reply.message) prompts.Expect(reply.message);
    Run(reply.command, reply.seldata, reply.sel470);
    EXPECT_THAT(Boxes(), ElementsAre("", "", "", "", "__/__/____")) << reply.message;
  }
  EXPECT_THAT(ReadLines(folder.File("err.log")).join('\n'), HasText("Fendra Error: 6,B "));
}

// The reader of a launched test's Seldata.tmp has a name of its own; a download reads its reply itself.
TEST_F(InstrumentRun, AFailureWhileTheReplyIsReadNamesItsReader) {
  clock.onAdvance = [] { throw Error(ErrorNumber::FileAccess, "The disk has gone"); };
  prompts.Expect("The disk has gone Error No: 75 (readseldatafile:954)");
  Run("mnuTest", {});
  prompts.Expect("The disk has gone Error No: 75 (getseldata:954)");
  Run("mnuGetData", {});
  EXPECT_THAT(Boxes(), ElementsAre("", "", "", "", "__/__/____"));
}

// As when another program still holds the file open: the reply is taken all the same, and the file that stays
// keeps the next run from starting, so that it cannot pass for that run's reply.
TEST_F(InstrumentRun, AReplyWhoseFileCannotBeDeletedIsTakenButStopsTheNextRun) {
  const QStringList launched{"25", "-10", "computer", "4712", "03/04/2019"};
  const struct {
    const char* command;
    const char* file;
    const char* reader;
    QStringList boxes;
  } cases[] = {
      {"mnuTest", "Sel470.tmp", " (getkx470readings:954)", launched},
      {"mnuTest", "Seldata.tmp", " (readseldatafile:954)", launched},
      {"mnuGetData", "Seldata.tmp", " (getseldata:954)", {"25", "-10", "Upload", "300", "01/01/2000"}},
  };
  for (const auto& reply : cases) {
    {
      const UndeletableFile held(reply.file);
      prompts.Expect(QString("Error No: 70") + reply.reader);
      Run(reply.command, Download(), LaunchedTest());
      EXPECT_EQ(Boxes(), reply.boxes) << reply.reader;
      EXPECT_THAT(ReadLines(folder.File("err.log")).join('\n'), HasText(reply.reader));

      commandLine.clear();
      prompts.Expect("Error No: 70 (LaunchorGet:954)");
      Run(reply.command, {});
      EXPECT_TRUE(commandLine.isEmpty());
      EXPECT_EQ(Boxes(), reply.boxes);
    }
    Run(reply.command, Download("2/2/2002"), LaunchedTest("2/2/2002"));
    EXPECT_EQ(TextOf(Window(), "MBoxDate(5)"), "02/02/2002");
    Press(Window(), "mnuCancel");
  }
}

TEST_F(InstrumentRun, NothingIsReadWhenFendraDoesNotStart) {
  prompts.Expect("Error running kx470");
  Press(Window(), "mnuTest");
  EXPECT_FALSE(Window().isMinimized());

  RemoveFile(folder.Program("Fendra"));
  prompts.Expect("Could not find Fendra file.");
  Press(Window(), "mnuGetData");
}

TEST_F(InstrumentRun, ALateResultIsWaitedFor) {
  clock.onAdvance = [this, start = clock.Elapsed()] {
    if (clock.Elapsed() - start > Milliseconds(2500)) WriteFile(folder.File("Sel470.tmp"), LaunchedTest());
  };
  Run("mnuTest", Download());
  EXPECT_EQ(Boxes().first(), "25");
}

TEST_F(InstrumentRun, TheRegisterGoesOutAndRecordsComeBackInPlaceOfTheNewTest) {
  AddAudiogram("1", "12/03/2005");
  Window().GetCommands().Action("mnuSendData")->setVisible(true);
  Run("mnuSendData", {});
  EXPECT_THAT(commandLine, ElementsAre("X "));
  QStringList lines = ReadLines(folder.File("SelData.csv"));
  ASSERT_THAT(lines, ElementsAre("[MLT/5 Format]", testing::_, HasText("12/03/2005")));

  WriteLines(folder.File("SelData.csv"), lines.replaceInStrings("12/03/2005", "12/03/2006"));
  Run("mnuGetData", EncodeSeldata(SeldataStatus{{.status = RecordStatus::RegisterExchange}}));
  EXPECT_THAT(Rows("DateofTest", "TestDetails"), ElementsAre("2005-03-12", "2006-03-12"));
  EXPECT_EQ(Window().CurrentPage(), RecordWindow::RegisterPage);
  EXPECT_EQ(Window().Browser().ResultCount(), 2);
  EXPECT_TRUE(GetServices().activity.IsIdle());
}

}  // namespace
}  // namespace selvanix::mirelton
