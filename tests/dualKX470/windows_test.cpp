/*
 * Drives the KX470 main window and its dialogs as a user would, and checks the program's state,
 * the stored lines and the printed page. The fixture joins a bench, which runs the program in
 * ticks, with the real modal dialogs and the window. A test first registers with WhenDialogOpens
 * what to do in a dialog, then presses the command or advances the bench so that it opens. The
 * page test needs no window: it paints onto an image and looks for coloured pixels.
 */
#include <QAction>
#include <QComboBox>
#include <QImage>

#include "dualKX470/kx470_bench.h"
#include "dualKX470/ui/main_window.h"
#include "dualKX470/ui/modal_dialogs.h"
#include "dualKX470/ui/printed_page.h"
#include "support/widget_driver.h"

namespace selvanix::kx470 {
namespace {

class Kx470Window : public testing::Test {
 protected:
  // The order matters: the program must know its dialogs before it starts, the window needs the
  // started program, and the dialogs take the finished window as their owner.
  void Open(const QStringList& settings = {}) {
    bench.dialogsInUse = &dialogs;
    bench.Start(settings);
    dialogs.SetOwner(&window.emplace(*bench.program, bench.prompts));
    window->show();
  }

  bool Enabled(const QString& command) const { return Find<QAction>(*window, command)->isEnabled(); }
  const ProgramState& State() const { return bench.program->State(); }

  // Members are destroyed in reverse order, so the window goes first and the bench, whose program
  // and prompts the others were given, goes last.
  Bench bench;
  ModalDialogs dialogs{bench.prompts};
  std::optional<MainWindow> window;
};

TEST_F(Kx470Window, LeadsThroughATestAndClosesOnAccept) {
  Open({"TEST=0", "Operator0=ZED", "Operator1=AMY"});
  EXPECT_FALSE(Enabled("RetestFrequency(1)"));
  Press(*window, "Computer");
  WhenDialogOpens("StartSessionDialog", [](QWidget& dialog) {
    EXPECT_EQ(TextOf(dialog, "ExaminerReference"), "AMY");
    Type(dialog, "ExaminerReference", "A LONG NAME");
    Press(dialog, "Ok");
  });
  Press(*window, "RunOrStop");
  EXPECT_EQ(TextOf(*window, "Status"), "Connecting...");

  // This dialog opens while the bench ticks, not during the press above, so registering it here is
  // early enough.
  WhenDialogOpens("PatientReferenceDialog", [](QWidget& dialog) {
    Type(dialog, "Reference", "P7");
    Press(dialog, "RightOnly");
  });
  bench.TickUntil([&] { return HasAnyThreshold(bench.Measured()); });
  EXPECT_EQ(TextOf(*window, "Status"), "Running test");
  EXPECT_EQ(TextOf(*window, "Connection"), "Connected to 4660");
  for (const char* command : {"RunTest", "Session", "Manual", "Options", "Exit"})
    EXPECT_FALSE(Enabled(command)) << command;
  // The window refuses to close while a test is running.
  EXPECT_FALSE(window->close());

  WhenDialogOpens("TestFinishedDialog", [](QWidget& dialog) {
    EXPECT_EQ(TextOf(dialog, "Outcome"), kSuccess);
    EXPECT_EQ(dialog.grab().toImage().pixelColor(2, 2), Qt::green);
    Press(dialog, "Continue");
  });
  bench.Finish();
  // Left ear, then right: RightOnly leaves the left side empty. The three columns are the
  // frequencies selected by default.
  EXPECT_EQ(bench.Audiogram(), "- - - | 20 20 20");
  // Exactly one line is stored, and the examiner's name is cut to seven characters, the last of
  // them a blank.
  EXPECT_THAT(bench.StoreLines(),
              testing::ElementsAre(testing::AllOf(HasText("\"P7\""), HasText("\"A LONG \""))));
  EXPECT_FALSE(Enabled("StopTest"));
  EXPECT_FALSE(Enabled("RetestFrequency(0)"));

  // Retesting one frequency fills the first left column and keeps the levels already measured.
  // Index 0 stayed disabled above because its frequency is not selected.
  Press(*window, "RetestFrequency(1)");
  WhenDialogOpens("TestFinishedDialog", [](QWidget& dialog) { dialog.close(); });
  bench.prompts.Expect("Exit anyway?", Answer::Yes);
  bench.Finish();
  // Events still pending are handled here, so that the window's closing has taken effect before it
  // is checked.
  QCoreApplication::processEvents();
  EXPECT_EQ(bench.Audiogram(), "20 - - | 20 20 20");
  EXPECT_FALSE(window->isVisible());
}

TEST_F(Kx470Window, NoTestStartsWhenThePatientReferenceDialogIsClosed) {
  Open();
  WhenDialogOpens("StartSessionDialog", [](QWidget& dialog) { Press(dialog, "Ok"); });
  Press(*window, "RunTest");
  WhenDialogOpens("PatientReferenceDialog", [](QWidget& dialog) { dialog.close(); });
  // Ticking until the status is idle again lets the abandoned start unwind before the check.
  bench.TickUntil([&] { return State().indicators.status == Status::Idle; });
  EXPECT_FALSE(bench.Tests().IsRunning());
}

// The details dialog's Cancel, or closing it, drops what was typed, and the test starts with the details that
// an earlier OK gave.
TEST_F(Kx470Window, ATestStartsWithTheDetailsAsTheyStoodWhenTheirDialogIsCancelled) {
  Open({"DATA=2"});
  // Registered once for three runs, because the session dialog opens for the first of them alone.
  WhenDialogOpens("StartSessionDialog", [](QWidget& dialog) { Press(dialog, "Ok"); });
  const auto runTest = [&](const QString& surname, const std::function<void(QWidget&)>& answer) {
    WhenDialogOpens("PatientDetailsDialog", [=](QWidget& dialog) {
      Type(dialog, "Surname", surname);
      answer(dialog);
    });
    WhenDialogOpens("TestFinishedDialog", [](QWidget& dialog) { Press(dialog, "Continue"); });
    Press(*window, "RunTest");
    bench.Finish();
  };
  runTest("Smith", [](QWidget& dialog) { Press(dialog, "Ok"); });
  runTest("Jones", [](QWidget& dialog) { Press(dialog, "Cancel"); });
  runTest("Brown", [](QWidget& dialog) { dialog.close(); });
  // Cancelling or closing the dialog does not stop the test, so three lines are stored. Their
  // second field is Smith each time, since Jones and Brown were dropped.
  const QStringList lines = bench.StoreLines();
  ASSERT_EQ(lines.size(), 3);
  for (const QString& line : lines) EXPECT_EQ(line.section(',', 1, 1), R"("Smith")") << qPrintable(line);
  EXPECT_EQ(State().record.patient.surname, "Smith");
}

TEST_F(Kx470Window, ClearingTheDetailsSparesARunningTest) {
  // With DATA=0 no patient dialog comes up before the test, so there is none to answer.
  Open({"DATA=0"});
  WhenDialogOpens("StartSessionDialog", [](QWidget& dialog) { Press(dialog, "Ok"); });
  Press(*window, "RunTest");
  bench.TickUntil([&] { return HasAnyThreshold(bench.Measured()); });
  // While a test runs, Clear must leave its measured levels alone; with no test running it empties
  // them, as WhatThePatientDetailsDoAtOnceOutlastCancel shows.
  WhenDialogOpens("PatientDetailsDialog", [](QWidget& dialog) {
    Press(dialog, "Clear");
    Press(dialog, "Ok");
  });
  Press(*window, "EditDetails");
  EXPECT_TRUE(HasAnyThreshold(bench.Measured()));
}

TEST_F(Kx470Window, OptionsTakeTicksAtOnceAndListsOnOk) {
  // The prompt comes up during the start, so it has to be expected before Open.
  bench.prompts.Expect("Error connecting!");
  Open({"PORT=9", "DATA=0", "MODEL=0"});
  EXPECT_FALSE(Find<QAction>(*window, "Bekesy")->isVisible());
  // Cancel comes first, so its lasting effects carry over into the second round.
  for (const QString button : {"Cancel", "Ok"}) {
    WhenDialogOpens("OptionsDialog", [&](QWidget& dialog) {
      for (const char* box : {"Frequency(0)", "Frequency(2)", "ThreeOfFive"}) Press(dialog, box);
      Find<QComboBox>(dialog, "ErrorAction")->setCurrentText("pause test");
      Press(dialog, button);
    });
    Press(*window, "Options");
    const Settings& settings = State().settings;
    // Frequency(0) is worth 1 in the mask and takes effect even with Cancel: 70 becomes 71, and
    // the second round turns it back to 70. Frequency(2), worth 4, is pressed as well but remains
    // set in both values.
    EXPECT_EQ(settings.rules.frequencyMask.Bits(), button == "Ok" ? 70 : 71);
    EXPECT_EQ(settings.rules.errorAction,
              button == "Ok" ? ErrorAction::PauseTest : ErrorAction::SkipFrequency);
    // Pressing ThreeOfFive again in the second round does not switch it off.
    EXPECT_EQ(settings.rules.agreement, Agreement::ThreeOfFive);
    // The file said DATA=0, yet the mode is Reference after Cancel as well as after Ok.
    EXPECT_EQ(settings.patientDataMode, PatientDataMode::Reference);
    EXPECT_EQ(settings.linkPortNumber, 9);
  }
}

TEST_F(Kx470Window, PatientDetailsAreStoredByOkAndEmptiedByClear) {
  Open();
  const auto edit = [&](const std::function<void(QWidget&)>& steps, const QString& button) {
    WhenDialogOpens("PatientDetailsDialog", [&](QWidget& dialog) {
      steps(dialog);
      Press(dialog, button);
    });
    Press(*window, "EditDetails");
  };
  const auto typePreviousTest = [](QWidget& dialog) {
    // Text that is no number is stored as level 0, not as a missing level. Level(1) is left 500 Hz
    // and Level(17) right 8 kHz.
    Type(dialog, "Level(1)", "x");
    Type(dialog, "Level(17)", "-5");
    Press(dialog, "Ok");
  };
  const auto typeDetails = [&](QWidget& dialog) {
    Type(dialog, "Surname", "Smith");
    Type(dialog, "Postcode", "ab1 2cd");
    Type(dialog, "Year", "1970");
    Find<QComboBox>(dialog, "Month")->setCurrentText("12");
    // The inner dialog is registered while the outer one is open, just before the button that
    // opens it.
    WhenDialogOpens("PreviousTestDialog", typePreviousTest);
    Press(dialog, "Previous");
  };
  const TestRecord& record = State().record;
  edit(typeDetails, "Ok");
  edit([](QWidget& dialog) { Type(dialog, "Surname", "Jones"); }, "Cancel");
  // A reference, so the checks after Clear see the record as it is then.
  const Patient& patient = record.patient;
  // The postcode is put into capitals; day 1 and sex M are what the dialog gives when neither is
  // chosen.
  EXPECT_THAT(QStringList({patient.surname, patient.postcode, patient.BirthDateText(), patient.sexText}),
              testing::ElementsAre("Smith", "AB1 2CD", "1/12/1970", "M"));
  Thresholds previous;
  previous[{Ear::Left, Frequency::Hz500}] = 0;
  previous[{Ear::Right, Frequency::Hz8000}] = -5;
  // Comparing the whole set also proves that fields left blank stay without a level.
  EXPECT_EQ(record.previous.thresholds, previous);

  edit([](QWidget& dialog) { Press(dialog, "Clear"); }, "Ok");
  // An emptied birth date still prints its first day and month, followed by no year.
  EXPECT_EQ(patient.surname + patient.BirthDateText(), "1/1/");
  EXPECT_FALSE(HasAnyThreshold(record.previous.thresholds));
}

// Male, Female, Clear and the previous test's OK count the moment they are pressed, and Cancel leaves them
// given to the next patient. Only what was typed waits for OK.
TEST_F(Kx470Window, WhatThePatientDetailsDoAtOnceOutlastCancel) {
  Open();
  const auto runTest = [&](const QString& reference) {
    WhenDialogOpens("PatientReferenceDialog", [reference](QWidget& dialog) {
      Type(dialog, "Reference", reference);
      Press(dialog, "FullTest");
    });
    WhenDialogOpens("TestFinishedDialog", [](QWidget& dialog) { Press(dialog, "Continue"); });
    Press(*window, "RunTest");
    bench.Finish();
  };
  const auto editDetails = [&](const std::function<void(QWidget&)>& steps) {
    WhenDialogOpens("PatientDetailsDialog", [&](QWidget& dialog) {
      steps(dialog);
      Press(dialog, "Cancel");
    });
    Press(*window, "EditDetails");
  };
  const TestRecord& record = State().record;
  const Channel left500{Ear::Left, Frequency::Hz500};
  WhenDialogOpens("StartSessionDialog", [](QWidget& dialog) { Press(dialog, "Ok"); });
  runTest("P1");

  editDetails([&](QWidget& dialog) {
    Type(dialog, "Surname", "Jones");
    Press(dialog, "Male");
    // Checked while the dialog is still open, to show that the button does not wait for OK.
    EXPECT_EQ(record.patient.sexText, "M");
    WhenDialogOpens("PreviousTestDialog", [](QWidget& previous) {
      Type(previous, "Level(1)", "30");
      Press(previous, "Ok");
    });
    Press(dialog, "Previous");
    EXPECT_EQ(record.previous.thresholds[left500], 30);
  });
  runTest("P2");
  const QStringList fields = bench.StoreLines().back().split(',');
  // Index 41 is the previous left 500 Hz level: 22 text fields, 18 measured levels, then the
  // second previous one. The surname is empty because Jones was typed and then cancelled.
  EXPECT_THAT(QStringList({fields[0], fields[1], fields[4], fields[41]}),
              testing::ElementsAre(R"("P2")", R"("")", R"("M")", "30"));

  editDetails([&](QWidget& dialog) {
    Press(dialog, "Female");
    Press(dialog, "Clear");
    EXPECT_FALSE(HasAnyThreshold(bench.Measured()));
  });
  // Clear resets the whole patient, including the reference P2, but not the sex chosen just before
  // it.
  EXPECT_TRUE(record.patient == Patient{.sexText = "F"});
  EXPECT_FALSE(HasAnyThreshold(record.previous.thresholds));
  EXPECT_FALSE(HasAnyThreshold(bench.Measured()));
}

TEST_F(Kx470Window, TheUploadDialogRefusesAStoreThatDoesNotExist) {
  // The dialog is asked for directly and Open is not called. Number 13 brings the prompt and
  // leaves the dialog open, so 12 can be typed into the same one.
  WhenDialogOpens("UploadDialog", [&](QWidget& dialog) {
    Press(dialog, "CurrentReadings");
    Type(dialog, "StoreNumber", "13");
    bench.prompts.Expect("Invalid selection!");
    Press(dialog, "Ok");
    Type(dialog, "StoreNumber", "12");
    Press(dialog, "Ok");
  });
  EXPECT_EQ(dialogs.AskManualStoreNumber(), 12);
}

// The area that holds the pixels of one strong colour.
QRect InkBounds(const QImage& image, const QColor& ink) {
  // If the colour is absent the rectangle stays null, with its centre by the image's origin, far
  // from the expected positions.
  QRect bounds;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Just the exact colour counts, so pixels blended at the edge of a line are ignored.
      if (image.pixel(x, y) == ink.rgb()) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

TEST(Kx470Page, PutsEachEarsSymbolOrTraceAtItsFrequencyAndLevel) {
  TestRecord record{.lastTestType = TestType::Computer};
  const Channel left{Ear::Left, Frequency::Hz1000};
  record.readings.thresholds[left] = 100;
  record.readings.thresholds[{Ear::Right, Frequency::Hz500}] = -10;
  record.readings.traces[left] = {{LevelCode(45), LevelCode(45)}, true};
  Settings settings{.selectedTestType = TestType::Computer, .rules = {FrequencyMask(2)}, .colourPrint = true};

  // Five pixels to a millimetre.
  const auto print = [&] {
    QImage sheet(1050, 1480, QImage::Format_RGB32);
    // This claims 12 pixels to a millimetre, while the expected positions use 5. The page must
    // therefore be scaled from the sheet's size: 1050 pixels for 210 mm.
    sheet.setDotsPerMeterX(12'000);
    sheet.fill(Qt::white);
    PaintAudiogramPage(sheet, record, settings);
    return sheet;
  };
  // The tolerance is 4 pixels, horizontal and vertical distance together, which is less than a
  // millimetre.
  const auto near = [](QPoint pixel, QPointF mm) { return (QPointF(pixel) - mm * 5).manhattanLength() <= 4; };
  // The two selected frequencies share a width of 85 mm, so 500 Hz is centred at a quarter and 1
  // kHz at three quarters. The 110 dB from -10 to 100 span 59 mm, from 77 to 136.
  EXPECT_TRUE(near(InkBounds(print(), Qt::blue).center(), {13 + 0.75 * 85, 136}));
  EXPECT_TRUE(near(InkBounds(print(), Qt::red).center(), {111 + 0.25 * 85, 77}));

  // The lambda holds settings by reference, so the next print uses the detail view.
  settings.detailView = true;
  const QRect trace = InkBounds(print(), Qt::blue);
  // Two equal codes draw a level line across the 1 kHz half, from 42.5 to 85 mm. Level 45 lies 55
  // dB below the -10 line on the page, which is 29.5 mm, hence 106.5. The symbol at 100 must not
  // appear in blue, or the bounds would reach down to 136.
  EXPECT_TRUE(near(trace.topLeft(), {13 + 42.5, 106.5}) && near(trace.bottomRight(), {13 + 85, 106.5}));
}

}  // namespace
}  // namespace selvanix::kx470
