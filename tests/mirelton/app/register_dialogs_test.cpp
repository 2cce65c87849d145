/*
 * Drives the find, sort, filter and average commands of a running Mirelton and reads the outcome
 * from the main window's boxes and status texts. The fixture stores four tests of three patients.
 * The register first lists the newest test of each patient, three rows, while sorting and
 * filtering go over all four tests, which is why the expected record counts differ. The find and
 * filter dialogs stay open beside the window, so the tests switch between the two.
 */
#include "platform/ui/widgets.h"
#include "support/mirelton/app/running_mirelton.h"

namespace selvanix::mirelton {
namespace {

// The register starts as C3, B2, A1.
class RegisterDialogs : public RunningMirelton {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Start());
    AddAudiogram("A1", "01/03/2009", 10);
    AddAudiogram("A1", "01/03/2010", 20, [](AudiogramEditor& e) { e.Details()[Field::Company] = "Acme"; });
    AddAudiogram("B2", "01/03/2011", 31, [](AudiogramEditor& e) {
      e.Details()[Field::Company] = "Acme";
      e.Results().thresholds[Ear::Left][Frequency::Hz500] = "";
    });
    AddAudiogram("C3", "01/03/2012", 50, [](AudiogramEditor& e) { e.Details()[Field::Notes] = "Wax"; });
  }

  QWidget& Open(const QString& command, const QString& dialog) {
    // Dialogs closed earlier hang under the window until their deferred deletion runs, and Find
    // could return one of them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Press(Window(), command);
    return *Find(Window(), dialog);
  }

  QString Shown(const QString& name) { return TextOf(Window(), name); }
  QString Status() {
    return (Shown("Records") + ' ' + Shown("StatusFilter") + ' ' + Shown("StatusSort")).simplified();
  }
};

TEST_F(RegisterDialogs, FindGoesFromMatchToMatchAndThenStartsAgain) {
  QWidget& find = Open("mnuFind", "FormFind");
  const auto next = [&] {
    Press(find, "CommandFind");
    return Shown("TextField0");
  };
  Type(find, "Text1", "a1");
  EXPECT_EQ(next(), "A1");
  Press(find, "Option1(5)");
  Type(find, "Text1", "acme");
  // Changed search terms start again from the top: B2 is above A1, where the last search ended.
  // After A1 there is no further match, so the message comes, the window stays on A1, and the next
  // press begins at the top again.
  EXPECT_EQ(next(), "B2");
  EXPECT_EQ(next(), "A1");
  prompts.Expect("No such record found");
  EXPECT_EQ(next(), "A1");
  EXPECT_EQ(next(), "B2");
  // A register listed anew, here as B2, A1, is searched from its first row.
  Window().Browser().ShowRegister({.filter = {"test.Company = 'Acme'"}});
  EXPECT_EQ(next(), "B2");

  Press(find, "Option1(6)");
  prompts.Expect("Error No: 13 (findrecord:954)");
  EXPECT_EQ(next(), "B2");
}

TEST_F(RegisterDialogs, SortChangesNothingBeforeOk) {
  const auto sort = [this](int option, const char* button) {
    QWidget& dialog = Open("mnuSort", "FormSort");
    Press(dialog, IndexedName("Option1", option));
    Press(dialog, button);
    return Status() + ' ' + Shown("MBoxDate(0)");
  };
  EXPECT_EQ(sort(4, "CommandOK"), "Records: 4 Filter: Off Sorted: Date of Test 01/03/2009");
  EXPECT_EQ(sort(2, "CommandCancel"), "Records: 4 Filter: Off Sorted: Date of Test 01/03/2009");
  // Unsorted, the test stored first leads, which is also the oldest. Only the status text tells
  // this list from the one sorted by date.
  EXPECT_EQ(sort(0, "CommandOK"), "Records: 4 Filter: Off Sorted: None 01/03/2009");
}

TEST_F(RegisterDialogs, FilterCopiesAppliesAndClears) {
  QWidget& filter = Open("mnuFilter", "FormFilter");
  Press(Window(), "down");
  Press(filter, "Command1(5)");
  Press(filter, "Command2(8)");
  // B2 has no value for box 20, so its button puts in "-". That is no date, and Apply refuses it
  // until the box is emptied.
  EXPECT_EQ(TextOf(filter, "Text1(5)") + TextOf(filter, "Text1(20)"), "Acme-");
  prompts.Expect("Invalid date entered. Please re-type.");
  Press(filter, "CommandApply");
  Type(filter, "Text1(20)", "");
  Press(filter, "CommandApply");
  EXPECT_EQ(Status(), "Records: 2 Filter: On Sorted:");

  Press(filter, "CommandClose");
  EXPECT_EQ(TextOf(Open("mnuFilter", "FormFilter"), "Text1(5)"), "Acme");
  // Applying empty boxes leaves the filter in force, so the two Acme tests stay listed.
  Type(filter, "Text1(5)", "");
  Press(filter, "CommandApply");
  EXPECT_EQ(Status(), "Records: 2 Filter: On Sorted:");

  Press(filter, "CommandCurrent");
  Press(filter, "CommandApply");
  EXPECT_EQ(Status() + TextOf(filter, "Text1(15)"), "Records: 1 Filter: On Sorted:01/03/2009");

  // Clear does nothing while a record is being edited, so box 0 keeps A1. Once the edit is
  // cancelled it empties the boxes and brings back the three rows.
  Press(Window(), "mnuEditRecord");
  Press(filter, "CommandClear");
  EXPECT_EQ(TextOf(filter, "Text1(0)"), "A1");
  Press(Window(), "mnuCancel");
  Press(filter, "CommandClear");
  EXPECT_EQ(Status() + TextOf(filter, "Text1(0)"), "Records: 3 Filter: Off Sorted:");
}

// C3's test has lost its details: the window lists it all the same, and the boxes take what there is of it.
TEST_F(RegisterDialogs, FilterCopiesATestWithoutDetails) {
  GetDatabase().Execute("DELETE FROM TestDetails WHERE PatNo = 'C3'");
  prompts.Expect("The tests of patient C3 on 01/03/2012 at 09:00:00 cannot be told apart");
  Window().Browser().ShowRegister();
  QWidget& filter = Open("mnuFilter", "FormFilter");
  Press(filter, "Command2(0)");
  Press(filter, "Command2(8)");
  EXPECT_EQ(TextOf(filter, "Text1(11)") + TextOf(filter, "Text1(20)"), "01/03/2012-");
  Press(filter, "CommandClear");
  // Copying the whole record leaves box 20 empty, where the box's own button put in "-".
  Press(filter, "CommandCurrent");
  EXPECT_EQ(TextOf(filter, "Text1(0)") + TextOf(filter, "Text1(11)") + TextOf(filter, "Text1(20)"),
            "C301/03/2012");
}

TEST_F(RegisterDialogs, AveragesAreOfTheListedTests) {
  const auto saved = [this](const QString& patNo) {
    Press(Window(), "mnuPost");
    // The newest row comes first, so first() picks the test just saved and not the patient's older
    // ones.
    const QString newest = " WHERE PatNo = '" + patNo + "' ORDER BY rowid DESC";
    return Rows("[250Hz], [500Hz]", "TestResultsLeft" + newest).first() + ' ' +
           Rows("Notes", "TestDetails" + newest).first();
  };
  prompts.Expect("all records currently displayed?", Answer::No);
  Press(Window(), "mnuAddNewAverage");
  EXPECT_FALSE(GetServices().activity.IsEditing());

  prompts.Expect("excluding the chosen patient", Answer::Yes);
  Press(Window(), "mnuInsertAverage");
  // C3 is the chosen patient and is left out. At 250 Hz, A1's 20 and B2's 31 make 25.5, stored as
  // 26. At 500 Hz B2 has no value, so A1's 20 stands alone, though the sample size still counts
  // both.
  EXPECT_EQ(saved("C3"), "26|20 Average audiogram. Sample size: 2");

  prompts.Expect("all records currently displayed?", Answer::Yes);
  Press(Window(), "mnuAddNewAverage");
  // The patient number is part of the comparison to show that it is still empty: this average
  // belongs to no patient yet.
  EXPECT_EQ(Shown("TextField0") + Shown("TextNotes"), "Average audiogram. Sample size: 3");
  Press(Window(), "mnuCancel");

  // In an edit mode the record in hand is filled, and keeps its notes.
  Window().Browser().ShowResult(1);
  Press(Window(), "mnuEditRecord");
  prompts.Expect("excluding the chosen patient", Answer::Yes);
  Press(Window(), "mnuInsertAverage");
  EXPECT_EQ(Shown("TextNotes"), "Wax\nAverage audiogram. Sample size: 2");
  Press(Window(), "mnuCancel");

  // With only B2 listed and B2 left out, there is nothing to average, and no edit begins.
  Window().Browser().ShowRegister({.filter = {"test.PatNo = 'B2'"}});
  prompts.Expect("excluding the chosen patient", Answer::Yes);
  prompts.Expect("No records available");
  Press(Window(), "mnuInsertAverage");
  EXPECT_FALSE(GetServices().activity.IsEditing());
}

}  // namespace
}  // namespace selvanix::mirelton
