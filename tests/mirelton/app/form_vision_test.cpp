/*
 * Drives the vision window, which is opened from the audiogram window, and checks how its steps
 * show, take and store results. It also checks how the two windows hand a patient to each other.
 * The fixture gives each register a patient of its own, so a test can tell whose data crossed
 * over. Open has to come before PressAll works on the steps, and the step on show persists between
 * calls, so each string of presses starts where the last one ended. Stored results are read back
 * through Rows or from an exported file.
 */
#include <QAbstractButton>
#include <QMenuBar>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QToolBar>

#include "platform/text_files.h"
#include "support/mirelton/app/running_mirelton.h"

namespace selvanix::mirelton {
namespace {

using testing::ElementsAre;

// A1 has audiograms only, and V1 vision tests only; each has two.
class VisionWindow : public RunningMirelton {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Start());
    // Depth is set only in the older test, and company, test type, glasses and referral only in
    // the newer one, so that a mix-up between them shows.
    AddVisionTest(GetServices(), "V1", "01/03/2009", [](VisionEditor& e) { e.Results().depth = 2; });
    AddVisionTest(GetServices(), "V1", "01/03/2010", [](VisionEditor& e) {
      e.Details()[Field::Company] = "Optica";
      e.Details()[Field::TestType] = "Mk2";
      e.Results().glasses = true;
      e.Results().refer = true;
    });
    AddAudiogram("A1", "01/03/2011");
    AddAudiogram("A1", "01/03/2012", 10, [](AudiogramEditor& e) { e.Details()[Field::Company] = "Acme"; });
  }

  QString Shown(const QString& name) { return TextOf(Vision(), name); }
  bool IsTicked(const QString& name) { return Find<QAbstractButton>(Vision(), name)->isChecked(); }

  void Open(const QString& command = "mnuVision") {
    Press(Window(), command);
    // Focus and shortcuts need the active window. A failure here ends only this helper, not the
    // test that called it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Vision()));
  }

  // Names with blanks between; > is Next, and P and F are Pass and Fail.
  void PressAll(const QString& names) {
    // A name without a short form stands for itself. Names are split at single blanks, so a blank
    // at the end would give an empty name, and a button such as "New Patient" cannot be pressed
    // this way.
    const QHash<QString, QString> shortNames{
        {">", "cmdNextTest"}, {"P", "CommandPass"}, {"F", "CommandFail"}};
    for (const QString& name : names.split(' ')) Press(Vision(), shortNames.value(name, name));
  }
};

TEST_F(VisionWindow, HasTheMenusAndButtonsOfItsDesign) {
  QStringList menus;
  for (const QAction* menu : Vision().menuBar()->actions()) {
    QStringList items;
    for (const QAction* item : menu->menu()->actions()) {
      // The shortcut follows the text without a blank, as in "&FindCtrl+F". A separator becomes
      // "-", so the grouping is compared as well.
      items << (item->isSeparator() ? "-" : item->text() + item->shortcut().toString());
    }
    menus << menu->text() + ": " + items.join(", ");
  }
  EXPECT_THAT(
      menus,
      ElementsAre("&File: &Import, &Export, -, &Print Preview, &PrintCtrl+P, -, E&xit",
                  "&Edit: &Add PatientCtrl+A, Insert VisionCtrl+I, &Insert Audiogram, &EditCtrl+E, "
                  "&SaveCtrl+S, &Cancel Insert/Edit, -, Change Patient &No., -, "
                  "&Delete a RecordCtrl+D, -, Delete a Patient",
                  "&Database: &FindCtrl+F, Filter &Criteria, &Sort", "T&ype: &AudiologyCtrl+V, Vision"));
  EXPECT_FALSE(Find<QAction>(Vision(), "mnuVision")->isEnabled());

  QStringList buttons;
  for (const QAction* button : Find<QToolBar>(Vision(), "vToolbar1")->actions()) {
    buttons << (button->isSeparator() ? "-" : button->objectName() + ": " + button->toolTip());
  }
  EXPECT_THAT(buttons,
              ElementsAre("up: Previous Patient", "down: Next Patient", "-", "New Patient: New Patient",
                          "Find: Find", "-", "Post: Save", "-", "Filter: Filter", "Sort: Sort",
                          "Print: Print Preview", "Export: Export Register Data", "-", "Edit: Edit",
                          "Insert Record: Insert Vision", "Delete: Delete Record", "-", "-",
                          "CancelEdit: &Cancel Insert/Edit", "-", "Vision: Switch to Audiogram"));
}

TEST_F(VisionWindow, StoresWhatIsEnteredOnAllTwelveSteps) {
  Open();
  PressAll("mnuInsertVision OptionContacts(0)");
  Type(Vision(), "MBoxDateVExam", "05062008");
  // Two fails in a row end an acuity step and lead to the next without Next. P P P F F gives 3, P
  // P F F gives 2 and P F F gives 1, after which CheckSSD(6) already falls on the depth step and
  // gives 7. CheckSvp(9) replaces CheckSvp(5), so the vertical step gives 10.
  PressAll(
      "Option1(2) > P P P F F P P F F P F F CheckSSD(6) > CheckSCD(3) > CheckSvp(5) CheckSvp(9) > "
      "CheckSLP(28) >");
  EXPECT_EQ(Shown("LabelFNI") + Shown("LabelSlide"), "Near VisionSlide 1 - Binocular Vision");
  // Far and near vision share their controls, so the answer from the far step must be gone when
  // the near step opens.
  EXPECT_FALSE(IsTicked("Option1(2)"));
  // Pressing CheckSvp(0) twice takes the choice back, which is the 0 before the 15 of CheckSLP(14)
  // in the exported line.
  PressAll("Option1(0) > > CheckS2R(7) > > CheckSvp(0) CheckSvp(0) > CheckSLP(14) > OptionTD(3) > > P F F");
  PressAll("CheckPR(0) CheckPR(3) CheckPL(1) OptionRefered(1)");
  // The lamps count in degrees: 85 and 45 make 130 for the right eye, the left has 70, and both
  // together have 200.
  EXPECT_EQ(Shown("TextTotalR") + Shown("TextTotalL") + Shown("TextBoth"), "13070200");

  // The window is closed and opened again, so that the export runs with no edit open.
  PressAll("Post mnuExit");
  prompts.ExpectFile(folder.File("out.csv"));
  Open();
  PressAll("Export");
  EXPECT_THAT(
      ReadLines(folder.File("out.csv")).value(2),
      HasText(",3,3,2,1,7,False,False,False,True,False,False,False,False,False,10,29,1,0,8,0,0,15,4,0,0,1,"
              "True,False,False,True,False,True,False,False,False,Normal,True,False,05/06/2008,False,"));
}

TEST_F(VisionWindow, EditsTheTestThatIsShownAndNoOther) {
  Open();
  Vision().ShowPage(FormVision::ResultsPage);
  // Four presses lead from the first step to the depth step, which the older test's value of 2
  // marks at CheckSSD(1).
  PressAll("> > > >");
  Find<QScrollBar>(Vision(), "VScrollVTest")->setValue(1);
  EXPECT_EQ(Shown("LabelTestNo1") + Shown("LabelTestNo2") + Shown("VLabelTestDate"), "1201/03/2009 09:00:00");
  // No edit is open, so the press must change nothing.
  PressAll("CheckSSD(5)");
  EXPECT_TRUE(IsTicked("CheckSSD(1)") && !IsTicked("CheckSSD(5)") && IsTicked("OptionGlasses(1)"));

  // An audiogram cannot be started from an older test, but Edit still works on it.
  prompts.Expect("You have an older Vision test selected.");
  PressAll("mnuInsertAudiogram Edit");
  Vision().ShowPage(FormVision::ResultsPage);
  // One pass raises the depth from 2 to 3 in the test of 2009. The test of 2010 must keep its own
  // depth and glasses.
  QTest::keyClick(Find(Vision(), "cmdNextTest"), Qt::Key_P, Qt::AltModifier);
  PressAll("Post");
  EXPECT_THAT(Rows("TestDate, FarDepthTest, Glasses", "VisionTest"),
              ElementsAre("2009-03-01|3.0|0", "2010-03-01|0.0|1"));
}

// Codes that no step gives, as an older database may hold them: each step shows as much of its code as its
// scale holds, and an edit that changes none of them stores them as they were.
TEST_F(VisionWindow, ShowsCodesOffTheirScalesWithinThemAndKeepsThemThroughAnEdit) {
  const QString fields = "FarBinoc, FarBoth, FarRight, FarVertical, FarLateral, IntTestDistance";
  // Each value lies outside its scale, above or below it. The same codes go into both of V1's
  // tests, so it does not matter which one is read.
  GetDatabase().Execute(
      "UPDATE VisionTest SET FarBinoc = 4, FarBoth = 15, FarRight = -1, FarVertical = 14, FarLateral = 30, "
      "IntTestDistance = 6");
  const QStringList stored = Rows(fields, "VisionTest");
  // Turns the first count boxes of an array into one string, x for ticked and a dot for not, so
  // that a failure shows the whole pattern.
  const auto ticks = [this](const QString& array, int count) {
    QString shown;
    for (int index = 0; index < count; ++index)
      shown += IsTicked(QString("%1(%2)").arg(array).arg(index)) ? 'x' : '.';
    return shown;
  };

  Open();
  Vision().ShowPage(FormVision::ResultsPage);
  EXPECT_EQ(ticks("Option1", 3), "...");
  PressAll(">");
  // An acuity step ticks the lines up to its code, so 15 fills the scale and -1, on the next step,
  // leaves it empty. The steps with a single choice tick nothing for a code that they have no box
  // for.
  EXPECT_EQ(ticks("CheckS2X", kAcuityLines), QString(kAcuityLines, 'x'));
  PressAll(">");
  EXPECT_EQ(ticks("CheckS2R", kAcuityLines), QString(kAcuityLines, '.'));
  PressAll("> > > >");
  EXPECT_EQ(ticks("CheckSvp", kVerticalPositions), QString(kVerticalPositions, '.'));
  PressAll(">");
  EXPECT_EQ(ticks("CheckSLP", kLateralPositions), QString(kLateralPositions, '.'));
  PressAll("> > > > > > >");
  EXPECT_EQ(Shown("LabelFNI") + ticks("OptionTD", kTestDistances), "Intermediate Vision.....");

  // Seventeen presses lead from the first step to the last, so eighteen reach the end wherever the
  // edit starts. Merely showing a step must not write its limited code back.
  PressAll(QString("Edit").append(QString(" >").repeated(18)) + " Post");
  EXPECT_EQ(Rows(fields, "VisionTest"), stored);
}

TEST_F(VisionWindow, KeepsTheKeysOfPassAndFailForThemWhereverTheFocusIs) {
  Open();
  PressAll("mnuInsertVision > > > >");
  QWidget* tabs = Find<QTabBar>(Vision(), {});
  tabs->setFocus();
  // The focus is on the tabs, so the keys have to work as shortcuts. One fail between passes does
  // not end the depth step: pass, fail, pass, fail, fail ends it at 3, and the last pass falls on
  // the colour step.
  for (const char key : {'p', 'f', 'p', 'f', 'f', 'p'}) QTest::keyClick(tabs, key, Qt::AltModifier);
  EXPECT_EQ(Shown("LabelSlide"), "Slide 6 - Colour Perception");
  // Qt triggers neither button when two share a shortcut, so Previous must not take the key of
  // Pass.
  EXPECT_NE(Find<QAbstractButton>(Vision(), "cmdPrevTest")->shortcut(),
            Find<QAbstractButton>(Vision(), "CommandPass")->shortcut());
  PressAll("Post");
  EXPECT_THAT(Rows("FarDepthTest", "VisionTest WHERE TestDate = '2020-06-15'"), ElementsAre("3.0"));
}

TEST_F(VisionWindow, KeepsTheShownTestInItsHeadingWhileATestIsInserted) {
  Open();
  PressAll("mnuInsertVision");
  // The joined text reads as test 2 of 2 on 01/03/2010: the insert is not counted until it is
  // saved.
  EXPECT_EQ(Shown("LabelTestNo1") + Shown("LabelTestNo2") + Shown("VLabelTestDate"), "2201/03/2010 09:00:00");
}

// New Patient goes back to the newest test, which Cancel shows, with the Details page saying nothing until
// another test is shown.
TEST_F(VisionWindow, ShowsTheNewestTestWhenANewPatientIsCancelled) {
  Open();
  Vision().ShowPage(FormVision::DetailsPage);
  auto* history = Find<QScrollBar>(Vision(), "VScrollVTest");
  history->setValue(1);
  EXPECT_EQ(Shown("Frame1(2)"), "Historic Data");
  PressAll("mnuAddPatient mnuCancel");
  EXPECT_EQ(Shown("Frame1(2)") + Shown("LabelTestNo1") + Shown("LabelTestNo2") + Shown("VLabelTestDate"),
            "2201/03/2010 09:00:00");
  EXPECT_EQ(Shown("TextField0") + Shown("ComboDetails(3)"), "V1Optica");
  // A scroll bar reports only a change of value. Cancel must therefore have put it back to 0, or
  // this second 1 would show nothing.
  history->setValue(1);
  EXPECT_EQ(Shown("Frame1(2)"), "Historic Data");
}

TEST_F(VisionWindow, ShowsTheLastStepAgainAndCountsALampOnceItIsTouched) {
  Open();
  PressAll("mnuInsertVision");
  // A lamp of the right eye gives its total and that of both eyes.
  const auto totals = [this] {
    return QStringList{Shown("TextTotalR"), Shown("TextTotalL"), Shown("TextBoth")};
  };
  PressAll(QString("> ").repeated(17).trimmed());
  EXPECT_EQ(Shown("LabelSlide"), "Peripheral Vision Test");
  EXPECT_THAT(totals(), ElementsAre("", "", ""));
  // The lamp is switched on and off again. Its eye and the sum of both then read 0, while the
  // untouched left eye stays empty: no lamp seen is not the same as not tested.
  PressAll("CheckPR(3) CheckPR(3) >");
  EXPECT_EQ(Shown("LabelStep"), "Step 12 of 12");
  EXPECT_THAT(totals(), ElementsAre("0", "", "0"));
  EXPECT_TRUE(Find(Vision(), "cmdNextTest")->isEnabled());
  EXPECT_EQ(Shown("LabelPR(0)") + Shown("LabelPR(3)") + Shown("LabelPL(3)"), "85°45°45°");
}

// Which tells again of a damaged test there no more than any other rebuild does: only the export tells
// of it, as of every test that it could not write whole.
TEST_F(VisionWindow, GoesBackToTheFirstRowOfItsRegisterAfterAnExport) {
  constexpr auto kUntold = "The tests of patient V2 on 01/03/2010 at 09:00:00 cannot be told apart";
  AddVisionTest(GetServices(), "V2", "01/03/2010");
  GetDatabase().Execute("INSERT INTO VisionTest SELECT * FROM VisionTest WHERE PatNo = 'V2'");
  // Announced before Open, as opening the window is what first reports the doubled test.
  prompts.Expect(kUntold);
  Open();
  // V2 is in row 0, so this moves to V1, and the export has a row to come back from.
  Vision().Browser().MoveToRow(1);
  prompts.ExpectFile(folder.File("out.csv"));
  prompts.Expect(QString(kUntold) +
                 ", because a part of one of them is missing or stored twice. Their lines");
  PressAll("Export");
  EXPECT_EQ(Vision().Browser().GetRegister().CurrentRow(), 0);
  EXPECT_EQ(Vision().Browser().ShownTest()->patNo, "V2");
}

// V1's newest test has lost its details: Current Record takes those of the newest test that has them.
TEST_F(VisionWindow, FiltersFromTheDetailsOfThePatientsNewestTestThatHasThem) {
  AddVisionTest(GetServices(), "V1", "01/03/2011",
                [](VisionEditor& e) { e.Details()[Field::Company] = "Lenses"; });
  GetDatabase().Execute("DELETE FROM VisionDetails WHERE DateofTest = '2011-03-01'");
  prompts.Expect("The tests of patient V1 on 01/03/2011 at 09:00:00 cannot be told apart");
  Open();
  PressAll("mnuFilter");
  QWidget& filter = *Find(Vision(), "FormVisionFilter");
  Press(filter, "CommandCurrent");
  // Company and date come from the test of 2010, not from the "Lenses" test that lost its details,
  // and the last box holds the date of the test before it.
  EXPECT_EQ(TextOf(filter, "Text1(0)") + ' ' + TextOf(filter, "Text1(5)") + ' ' +
                TextOf(filter, "Text1(11)") + ' ' + TextOf(filter, "Text1(15)"),
            "V1 Optica 01/03/2010 01/03/2009");
  Press(filter, "CommandClose");
}

TEST_F(VisionWindow, StartsAVisionTestForTheAudiogramsPatientAndDropsItOnClosing) {
  Window().Browser().ShowResult(1);
  // Only the newest audiogram may lead to a vision test, so the refusal must leave the vision
  // window hidden.
  prompts.Expect("You have an older Audiogram selected.");
  Press(Window(), "mnuInsertVision");
  EXPECT_FALSE(Vision().isVisible());

  Window().Browser().ShowResult(0);
  Open("mnuInsertVision");
  EXPECT_EQ(Vision().windowTitle(), "Vision Test [ A1, Alex SurnameA1, on 01/03/2012 ]");
  EXPECT_EQ(Shown("ComboDetails(3)") + Shown("Combo1") + Shown("LabelTestNo2"), "Acme1");
  // Glasses and referral start with none of these options chosen, so an unanswered question does
  // not look like an answer.
  EXPECT_FALSE(IsTicked("OptionGlasses(0)") || IsTicked("OptionGlasses(1)") || IsTicked("OptionRefered(0)"));

  PressAll("Option1(1)");
  // No keeps the window open with the entry made so far; Yes drops the insert, and the activity
  // must then be idle again.
  prompts.Expect("Are you sure you want to Close?", Answer::No);
  PressAll("mnuAudiology");
  EXPECT_TRUE(Vision().isVisible() && IsTicked("Option1(1)"));
  prompts.Expect("Are you sure you want to Close?", Answer::Yes);
  PressAll("mnuExit");
  EXPECT_TRUE(GetServices().activity.IsIdle());

  Open("mnuInsertVision");
  Type(Vision(), "TextField(1)", "Married");
  PressAll("Post Vision");
  // The insert that was dropped had Option1(1) chosen. The 0.0 shows that nothing of it reached
  // the new test, while the surname saved here also reaches the audiogram window.
  EXPECT_THAT(Rows("FarBinoc", "VisionTest WHERE PatNo = 'A1'"), ElementsAre("0.0"));
  EXPECT_EQ(TextOf(Window(), "TextField(1)"), "Married");
}

TEST_F(VisionWindow, StartsAnAudiogramForItsPatient) {
  Open();
  PressAll("mnuInsertAudiogram");
  EXPECT_FALSE(Vision().isVisible());
  EXPECT_EQ(Window().CurrentPage(), FormMain::ResultsPage);
  EXPECT_EQ(Window().windowTitle(), "Mirelton 5.5 [ V1, Alex SurnameV1, on 01/03/2010 ]");

  prompts.Expect("Audiogram is blank", Answer::Yes);
  Press(Window(), "Post");
  // The company comes over from V1's vision test, but its test type Mk2 does not.
  EXPECT_THAT(Rows("PatNo, Company, TestType", "TestDetails WHERE DateofTest = '2020-06-15'"),
              ElementsAre("V1|Optica|-"));
}

// The audiogram register keeps its filter. A patient whom it leaves out starts as one without audiograms.
TEST_F(VisionWindow, StartsAnAudiogramUnderTheAudiogramRegistersFilter) {
  AddAudiogram("V1", "01/03/2008");
  // In the first round the filter lists V1, so the audiogram of 2008 is named as the previous
  // test. In the second it lists only A1, and V1 starts with no previous test although one is
  // stored.
  for (const auto& [listed, previous] : {std::pair{"V1", "01/03/2008 09:00:00"}, std::pair{"A1", ""}}) {
    Window().Browser().ShowRegister({.filter = {"patient.PatNo = ?", {listed}}});
    Open();
    PressAll("mnuInsertAudiogram");
    EXPECT_EQ(Window().windowTitle(), "Mirelton 5.5 [ V1, Alex SurnameV1, on 01/03/2010 ]");
    EXPECT_EQ(TextOf(Window(), "StatusFilter") + ' ' + TextOf(Window(), "LabelRecNo(0)") + " of " +
                  TextOf(Window(), "LabelRecNo(1)") + ' ' + TextOf(Window(), "Label2(9)"),
              QString("Filter: On 1 of 1 ") + previous)
        << listed;
    // Ends the insert before the next round, and the window goes back to the patient that the
    // filter lists.
    Press(Window(), "mnuCancel");
    EXPECT_EQ(TextOf(Window(), "TextField0"), listed);
  }
}

TEST_F(VisionWindow, InsertsNothingOnceItsRegisterIsEmpty) {
  Open();
  prompts.Expect("delete ALL the data for Pat No:  V1?", Answer::Yes);
  // Deleting V1 empties the register, and the three commands after it must do nothing. A started
  // audiogram would have hidden this window, and an insert or edit would have left the activity
  // busy.
  PressAll("mnuDeletePatient mnuInsertAudiogram mnuInsertVision Edit");
  EXPECT_TRUE(Vision().isVisible() && GetServices().activity.IsIdle());
  EXPECT_FALSE(IsTicked("OptionGlasses(0)"));
}

}  // namespace
}  // namespace selvanix::mirelton
