/*
 * Drives the running audiogram window through its named buttons, boxes and menu commands, and
 * compares what it then shows or stores with fixed expectations. The fixture starts the program
 * and fills its database with three patients; the tests act through Press, Type and the window's
 * Browser, and read back through Shown for widgets and Rows for tables. Messages are announced to
 * prompts before the step that raises them, in the order in which they come up. Expected strings
 * often join several widgets without a separator, so an empty widget adds nothing to them.
 */
#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QToolTip>

#include "mirelton/vision/ui/form_vision.h"
#include "platform/text_files.h"
#include "support/mirelton/app/running_mirelton.h"

namespace selvanix::mirelton {
namespace {

using testing::ElementsAre;

// Three patients in the register, newest test first: C3, B2, A1.
class MainWindow : public RunningMirelton {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Start());
    // A1's two tests differ in their address, so that TextField(4) tells which of them is on show.
    AddAudiogram("A1", "01/03/2009", 10,
                 [](AudiogramEditor& e) { e.Details()[Field::Address1] = "Old Road"; });
    AddAudiogram("A1", "01/03/2010", 10,
                 [](AudiogramEditor& e) { e.Details()[Field::Address1] = "New Road"; });
    AddAudiogram("B2", "01/03/2011");
    // C3's two audiograms share their date and time. Deleting a part of one of them then leaves
    // the program unable to tell which parts belong together, which the export test relies on.
    AddAudiogram("C3", "01/03/2012");
    AddAudiogram("C3", "01/03/2012");
  }

  QString Shown(const QString& name) { return TextOf(Window(), name); }
  QTableView* Grid() { return Find<QTableView>(Window(), "DBGrid1"); }
};

TEST_F(MainWindow, ShowsThePatientOfWhicheverRowIsChosen) {
  // Patients are counted here, not tests: the five audiograms give 3.
  EXPECT_EQ(Shown("Records"), "Records:  3");
  EXPECT_EQ(Window().windowTitle(), "Mirelton 5.5 [ C3, Alex SurnameC3, on 01/03/2012 ]");
  Press(Window(), "down");
  EXPECT_EQ(Grid()->currentIndex().row(), 1);
  QTest::keyClick(Grid(), Qt::Key_Down);
  // The button has led from row 0 to row 1, and the key to row 2, which is A1. This step finds no
  // further row and must leave A1 on show.
  Press(Window(), "down");
  EXPECT_EQ(Shown("TextField0") + Shown("TextField(4)") + Shown("Frame1(2)"), "A1New RoadLatest Data");

  // Index 0 is the patient's newest test, so 1 is A1's test of 2009 with its old address.
  Window().Browser().ShowResult(1);
  EXPECT_EQ(Shown("MBoxDate(0)") + Shown("TextField(4)") + Shown("Frame1(2)"),
            "01/03/2009Old RoadHistoric Data");
}

// The pages that an open record changes say so. An Edit begun on the Details page leaves it saying which
// test it shows, until another page is chosen. Cancel leaves every page saying nothing, until the Details
// page is chosen again or another test is shown; after Add Patient, that is the newest test.
TEST_F(MainWindow, SaysEditModeOnThePagesThatTheOpenRecordChanges) {
  // Joined with a separator, so that a notice on the wrong page cannot pass for the right one;
  // three empty notices give "||".
  const auto notices = [this] {
    return QStringList{Shown("Frame1(2)"), Shown("Frame1(3)"), Shown("Frame1(4)")}.join('|');
  };
  // The member notices is what the pages say straight after the command; afterCancel is what the
  // Details page says once it has been left and chosen again.
  struct Case {
    int result;
    int page;
    const char* command;
    const char* notices;
    const char* afterCancel;
  };
  // With result 1, cancelling mnuInsertResults comes back to the older test and so to Historic
  // Data, while cancelling mnuAddPatient comes back to Latest Data.
  for (const auto& [result, page, command, expected, afterCancel] :
       {Case{1, FormMain::DetailsPage, "mnuEditRecord", "Historic Data|Edit Mode|", "Historic Data"},
        Case{0, FormMain::DetailsPage, "mnuEditRecord", "Latest Data|Edit Mode|", "Latest Data"},
        Case{0, FormMain::RegisterPage, "mnuEditRecord", "Edit Mode|Edit Mode|", "Latest Data"},
        Case{0, FormMain::ResultsPage, "mnuAddPatient", "Edit Mode|Edit Mode|", "Latest Data"},
        Case{1, FormMain::DetailsPage, "mnuAddPatient", "Edit Mode|Edit Mode|", "Latest Data"},
        Case{0, FormMain::DetailsPage, "mnuInsertResults", "Edit Mode|Edit Mode|", "Latest Data"},
        Case{1, FormMain::ResultsPage, "mnuInsertResults", "Edit Mode|Edit Mode|", "Historic Data"}}) {
    Window().Browser().ShowResult(result);
    Window().ShowPage(page);
    Press(Window(), command);
    EXPECT_EQ(notices(), expected) << command << " on page " << page;
    // Going by way of another page is what turns a notice kept by an Edit, as in the first two
    // cases, into Edit Mode.
    Window().ShowPage(FormMain::ResultsPage + 1);
    Window().ShowPage(FormMain::DetailsPage);
    EXPECT_EQ(notices(), "Edit Mode|Edit Mode|") << command << " on page " << page;
    Press(Window(), "mnuCancel");
    EXPECT_EQ(notices(), "||") << command << " on page " << page;
    Window().ShowPage(FormMain::ResultsPage);
    Window().ShowPage(FormMain::DetailsPage);
    // One operand has to be a QString, as two plain character pointers cannot be added.
    EXPECT_EQ(notices(), afterCancel + QString("||")) << command << " on page " << page;
  }
  // The loop ends on the Details page, so Cancel leaves its notice empty. Moving to the next
  // patient must fill it again without any change of page.
  Press(Window(), "mnuEditRecord");
  Press(Window(), "mnuCancel");
  Press(Window(), "down");
  EXPECT_EQ(notices(), "Latest Data||");
}

// A long category is cut short by its column: the pointer shows the whole of it, and nothing over a cell
// that fits.
TEST_F(MainWindow, ShowsTheWholeTextOfACellTooNarrowForIt) {
  QTableView* grid = Grid();
  // Sends the event that Qt sends when the pointer rests on a cell. The view takes it through its
  // viewport, so the position is in the viewport's coordinates, with the global one beside it for
  // placing the tip.
  const auto tipOver = [grid](int column) {
    const QPoint centre = grid->visualRect(grid->model()->index(0, column)).center();
    QHelpEvent help(QEvent::ToolTip, centre, grid->viewport()->mapToGlobal(centre));
    QCoreApplication::sendEvent(grid->viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  // The column becomes as wide as the first three letters of the surname, so that "SurnameC3"
  // cannot fit, whatever the font.
  grid->setColumnWidth(1, grid->fontMetrics().horizontalAdvance("Sur"));
  // The cell that fits is asked first, while no tip is up that could be mistaken for its own.
  EXPECT_EQ(tipOver(0), "");
  EXPECT_EQ(tipOver(1), "SurnameC3");
}

// A job disables the pages while the register is rebuilt under it.
TEST_F(MainWindow, ShowsTheStateOfTheTestInItsOwnColoursAfterAJob) {
  {
    // The scope's own braces end the job before the notice is read, while the signal to rebuild
    // still falls inside it.
    const Activity::Scope job(GetServices().activity, Activity::Kind::Job);
    emit GetServices().activity.RecordsChanged();
  }
  const auto* notice = Find<QLabel>(*Find(Window(), "Frame1(2)"), "Notice");
  EXPECT_EQ(notice->text(), "Latest Data");
  // The palette answers for the widget's current state, so a label still drawn as disabled could
  // give another colour than the window's.
  EXPECT_EQ(notice->palette().color(QPalette::WindowText), Window().palette().color(QPalette::WindowText));
}

TEST_F(MainWindow, ShowsWhatIsMissingAsEmpty) {
  // The gaps are written straight into the tables, and B2 is read only when "down" moves to it
  // from C3.
  GetDatabase().Execute("UPDATE PatDetails SET Surname = NULL, DOB = NULL, Sex = '-' WHERE PatNo = 'B2'");
  GetDatabase().Execute("DELETE FROM AddressDetails WHERE PatNo = 'B2'");
  Press(Window(), "down");
  // Surname and address add nothing, and the date box shows its bare mask. A sex that is neither
  // of the two must not fall back to male.
  EXPECT_EQ(Shown("TextField(1)") + Shown("TextField(4)") + Shown("MBoxDOB"), "__/__/____");
  EXPECT_FALSE(Find<QAbstractButton>(Window(), "OptionMale")->isChecked());
}

TEST_F(MainWindow, SavesWhatIsTypedForANewPatient) {
  Press(Window(), "New Patient");
  // The surname is empty, while ComboDetails(4) already holds a name before anything has been
  // typed.
  EXPECT_EQ(Shown("Frame1(2)") + Shown("TextField(1)") + Shown("ComboDetails(4)"), "Edit ModeNurse Patel");
  Type(Window(), "TextField0", "B2");
  Type(Window(), "TextField(1)", "O'Neill");
  // The message is announced only here, after the surname has been typed, because it is due from
  // the event loop and not from the typing of B2 itself.
  prompts.Expect("That Patient Number is already in use.");
  QCoreApplication::processEvents();
  Type(Window(), "TextField0", "D4");
  // 29 February 1984 exists, so a leap day has to pass as a date of birth and reach the table
  // unchanged.
  Type(Window(), "MBoxDOB", "29021984");
  Press(Window(), "OptionFemale");
  Type(Window(), "ComboDetails(3)", "Acme");
  Type(Window(), "MBoxDate(3)", "01052019");
  Type(Window(), "MBoxDate(0)", "0106");
  QCoreApplication::processEvents();
  // From 1 May 2019 to the middle of June 2020, when new tests in these fixtures are dated, is one
  // year and one month. The half-typed date of test must not disturb the result.
  EXPECT_EQ(Shown("TextField(3)"), "1 year 1 mnths");

  // Post asks about the blank audiogram before it reads the dates. The unreadable date of test
  // then stops the save, so the second Post has to ask about the blank audiogram again.
  prompts.Expect("Audiogram is blank", Answer::Yes);
  prompts.Expect("Invalid entry for 'Date of Test'");
  Press(Window(), "Post");
  // An emptied box is accepted where a half-typed date was not.
  Type(Window(), "MBoxDate(0)", "");
  prompts.Expect("Audiogram is blank", Answer::Yes);
  Press(Window(), "Post");
  EXPECT_THAT(
      Rows("Surname, DOB, Sex, Company", "PatDetails JOIN TestDetails USING (PatNo) WHERE PatNo = 'D4'"),
      ElementsAre("O'Neill|1984-02-29|Female|Acme"));
  EXPECT_EQ(Window().CurrentPage(), FormMain::RegisterPage);
  EXPECT_THAT(Window().windowTitle(), HasText("[ D4,"));
}

// Yes to a question of Save leads back to the Details page; only the date of birth has a box to go to.
TEST_F(MainWindow, LeadsToWhatSaveFoundMissing) {
  Press(Window(), "New Patient");
  Type(Window(), "TextField0", "D4");
  Window().ShowPage(FormMain::ResultsPage);
  prompts.Expect("date of birth is missing", Answer::Yes);
  Press(Window(), "Post");
  EXPECT_EQ(Window().CurrentPage(), FormMain::DetailsPage);
  EXPECT_EQ(Window().focusWidget()->objectName(), "MBoxDOB");

  Type(Window(), "MBoxDOB", "29021984");
  // The surname is typed last and keeps the focus, which shows that the question about the sex
  // moves the focus nowhere.
  Type(Window(), "TextField(1)", "Hale");
  prompts.Expect("sex has not been chosen", Answer::Yes);
  Press(Window(), "Post");
  EXPECT_EQ(Window().CurrentPage(), FormMain::DetailsPage);
  EXPECT_EQ(Window().focusWidget()->objectName(), "TextField(1)");
  // Both times the answer Yes abandoned the save, so nothing of D4 may be in the table.
  EXPECT_THAT(Rows("PatNo", "PatDetails WHERE PatNo = 'D4'"), ElementsAre());
}

TEST_F(MainWindow, StaysWithTheRecordThatIsBeingEdited) {
  // No edit is open yet, so the typing must leave the box at "-". TextField0 stays locked even
  // during the edit, and still reads C3 at the end.
  Type(Window(), "ComboDetails(3)", "locked");
  Press(Window(), "mnuEditRecord");
  EXPECT_EQ(Shown("ComboDetails(3)"), "-");
  EXPECT_FALSE(Find<QAction>(Window(), "mnuDelete")->isEnabled());
  Type(Window(), "TextField0", "locked");
  Type(Window(), "MBoxDOB", "");
  // While the edit is open, neither the button, nor Delete, nor the key in the grid may take the
  // window away from row 0.
  Press(Window(), "down");
  Press(Window(), "Delete");
  QTest::keyClick(Grid(), Qt::Key_Down);
  EXPECT_EQ(Grid()->currentIndex().row(), 0);

  // Leaving for the register asks whether to save. That save finds the emptied date of birth, and
  // the second Yes keeps the window on the Details page instead of the one asked for.
  prompts.Expect("Do you want to save this audiogram?", Answer::Yes);
  prompts.Expect("date of birth is missing", Answer::Yes);
  Window().ShowPage(FormMain::RegisterPage);
  EXPECT_EQ(Window().CurrentPage(), FormMain::DetailsPage);

  Press(Window(), "CancelEdit");
  EXPECT_EQ(Shown("TextField0") + Shown("MBoxDOB"), "C301/01/1980");
}

// Save reads a date that is still in its box and names the one that it cannot read. The test's own date or
// time stops it; any other date keeps what was stored, and the rest is saved.
TEST_F(MainWindow, SavesWithADateInItsBoxThatCannotBeRead) {
  GetDatabase().Execute(
      "UPDATE TestDetails SET DateJoined = '2001-01-01', DateLeft = '2002-01-01', Calibrated = '2003-01-01',"
      " RecallDate = '2004-01-01' WHERE PatNo = 'B2'");
  // The count comes first, as it tells whether an insert added a second test. The dates are those
  // of the test of 2011, which was there from the start.
  const auto stored = [this] {
    return Rows(
               "(SELECT COUNT(*) FROM TestDetails WHERE PatNo = 'B2'), p.Surname, p.DOB, t.DateJoined,"
               " t.DateLeft, t.Calibrated, t.RecallDate",
               "PatDetails AS p JOIN TestDetails AS t USING (PatNo) WHERE PatNo = 'B2'"
               " AND t.DateofTest = '2011-03-01'")
        .value(0);
  };
  const QString unchanged = "|1980-01-01|2001-01-01|2002-01-01|2003-01-01|2004-01-01";
  // The cases share one database, so their order matters: the stopped inserts expect the surname
  // "Edited" left by the edits before them, which shows that "Inserted" was not saved. Only an
  // unreadable 'Previous Test' lets the insert through, giving two tests and the new surname.
  const struct {
    const char* command;
    const char* box;
    const char* typed;
    QString message;
    QString outcome;
  } cases[] = {
      {"mnuEditRecord", "MBoxDOB", "3101", "'DOB'", "1|Edited" + unchanged},
      {"mnuEditRecord", "MBoxDate(3)", "3101", "'Date joined'", "1|Edited" + unchanged},
      {"mnuEditRecord", "MBoxDate(4)", "31", "'Date left'", "1|Edited" + unchanged},
      {"mnuEditRecord", "MBoxDate(5)", "3101", "'Calibrated'", "1|Edited" + unchanged},
      {"mnuEditRecord", "MBoxDate(6)", "3101", "'Recall Date'", "1|Edited" + unchanged},
      {"mnuInsertResults", "MBoxDate(0)", "3101", "'Date of Test'", "1|Edited" + unchanged},
      {"mnuInsertResults", "MBoxDate(1)", "126", "'Time of Test'", "1|Edited" + unchanged},
      {"mnuInsertResults", "MBoxDate(2)", "3101", "'Previous Test'", "2|Inserted" + unchanged},
  };
  for (const auto& [command, box, typed, message, outcome] : cases) {
    const bool isNew = QString(command) == "mnuInsertResults";
    // Each case starts from B2 again, wherever the one before it ended.
    Window().Browser().MoveToRow(1);
    Press(Window(), command);
    Window().ShowPage(FormMain::DetailsPage);
    Type(Window(), "TextField(1)", isNew ? "Inserted" : "Edited");
    Type(Window(), box, typed);
    // An unreadable date of birth first counts as missing. The answer No lets the save go on, and
    // the message that names the box follows.
    if (QString(box) == "MBoxDOB") prompts.Expect("date of birth is missing", Answer::No);
    if (isNew) prompts.Expect("Audiogram is blank", Answer::Yes);
    prompts.Expect("Invalid entry for " + message);
    Press(Window(), "Post");
    // Closes an insert that the message stopped, which would otherwise still be open in the next
    // case.
    Press(Window(), "CancelEdit");
    EXPECT_EQ(stored(), outcome) << box;
  }
}

TEST_F(MainWindow, DoesNotLeaveAHalfTypedDateBehind) {
  Press(Window(), "mnuInsertResults");
  Window().ShowPage(FormMain::DetailsPage);
  for (const int page : {FormMain::RegisterPage, FormMain::ResultsPage}) {
    Type(Window(), "MBoxDate(0)", "0106");
    prompts.Expect("Invalid Date. Please retype.");
    Window().ShowPage(page);
    // Lets queued work run before the page is checked, so that a late change of page would be
    // noticed.
    QCoreApplication::processEvents();
    EXPECT_EQ(Window().CurrentPage(), FormMain::DetailsPage);
  }
}

// Which tells again of a damaged test there no more than any other rebuild does: only the export tells
// of it, as of every test that it could not write whole.
TEST_F(MainWindow, GoesBackToTheFirstRowAfterAnExport) {
  constexpr auto kUntold = "The tests of patient C3 on 01/03/2012 at 09:00:00 cannot be told apart";
  // One of C3's two tests loses a part. As both have the same date and time, nothing says which of
  // them it was.
  GetDatabase().Execute("DELETE FROM TestResultsLeft WHERE PatNo = 'C3' LIMIT 1");
  prompts.Expect(kUntold);
  Window().Browser().ShowRegister();
  // Moves off row 0, so that the check after the export can see the way back.
  Press(Window(), "down");
  prompts.ExpectFile(folder.File("out.csv"));
  prompts.Expect(QString(kUntold) +
                 ", because a part of one of them is missing or stored twice. Their lines");
  Press(Window(), "mnuExport");
  EXPECT_EQ(Window().Browser().GetRegister().CurrentRow(), 0);
  EXPECT_EQ(Window().Browser().ShownTest()->patNo, "C3");
}

TEST_F(MainWindow, NeverExportsOntoTheOpenDatabase) {
  prompts.ExpectFile(GetDatabase().Path());
  prompts.Expect("This file is in use as your current database.");
  Press(Window(), "mnuExport");
  // Starting again and finding the three patients shows that the refused export left the database
  // intact.
  ASSERT_TRUE(Start());
  EXPECT_EQ(Shown("Records"), "Records:  3");
}

TEST_F(MainWindow, TakesItsShortcutsFromALockedBox) {
  Window().ShowPage(FormMain::DetailsPage);
  // Qt gives shortcuts to the active window only, so the keys must wait for it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  for (const char* name : {"TextField0", "ComboDetails(3)"}) {
    QWidget* box = Find(Window(), name);
    box->setFocus();
    // A text box takes Ctrl+A for itself, to select its text. A locked one has to let it through
    // to the command, which Edit Mode confirms.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Shown("Frame1(2)"), "Edit Mode") << name;
    Press(Window(), "CancelEdit");
  }
}

TEST_F(MainWindow, RenumbersAndDeletesTheShownPatient) {
  Press(Window(), "down");
  // The steps are registered before the command, as they have to run while it has its dialog open.
  // The first CommandOK, with no number entered, is refused and leaves the dialog open for Z9.
  WhenDialogOpens("FormChangePatNo", [this](QWidget& dialog) {
    prompts.Expect("Please enter a new Patient no.");
    Press(dialog, "CommandOK");
    Type(dialog, "TextNewPatNo", "Z9");
    Press(dialog, "CommandOK");
  });
  Press(Window(), "mnuChangePatNo");
  EXPECT_EQ(Shown("TextField0"), "Z9");

  prompts.Expect("Audiogram: Pat No Z9 on 01/03/2011 09:00:00 ?", Answer::Yes);
  Press(Window(), "Delete");
  // Deleting Z9's only audiogram leaves two patients, and the window goes back to C3.
  EXPECT_EQ(Shown("Patients") + Shown("TextField0"), "Patients:  2C3");
}

// The register's filter stays, and may then leave the patient out.
TEST_F(MainWindow, RenumbersUnderTheRegistersFilter) {
  Window().Browser().ShowRegister({.filter = {"patient.PatNo < ?", {"C"}}});
  const auto renumber = [this](const QString& newPatNo) {
    WhenDialogOpens("FormChangePatNo", [newPatNo](QWidget& dialog) {
      Type(dialog, "TextNewPatNo", newPatNo);
      Press(dialog, "CommandOK");
    });
    Press(Window(), "mnuChangePatNo");
    return Shown("StatusFilter") + ' ' + Shown("Records") + ' ' + Shown("TextField0");
  };
  // The filter lets through numbers below "C", so A1 and B2 at first. B0 still passes and stays on
  // show; Z9 does not, which leaves one record and moves the window to A1.
  EXPECT_EQ(renumber("B0"), "Filter: On Records:  2 B0");
  EXPECT_EQ(renumber("Z9"), "Filter: On Records:  1 A1");
  EXPECT_THAT(Rows("PatNo", "PatDetails ORDER BY PatNo"), ElementsAre("A1", "C3", "Z9"));
}

// What could not be read is named; the pages are then blank, not half filled.
TEST_F(MainWindow, ReportsATestThatCannotBeShownByWhatFailed) {
  // Row 2 is A1, the patient with a second test for ShowResult to go to.
  Window().Browser().MoveToRow(2);
  GetDatabase().Execute("ALTER TABLE AddressDetails RENAME TO Away");
  prompts.Expect("An error has occurred in VscrollResults_Change. (vscrollresults_change)");
  Window().Browser().ShowResult(1);
  EXPECT_EQ(Shown("TextField0") + Shown("Label2(8)"), "");

  GetDatabase().Execute("ALTER TABLE Away RENAME TO AddressDetails");
  // The answers' fields are gone, while each test still has its row.
  GetDatabase().Execute("ALTER TABLE TestQuestions RENAME TO Away");
  // The new table keeps only the key columns, so a test's row is still found and the failure comes
  // from the answers that it lacks.
  GetDatabase().Execute("CREATE TABLE TestQuestions AS SELECT PatNo, TestDate, TestTime FROM Away");
  prompts.Expect(" (updateresultsdisplay:954)");
  Window().Browser().ShowResult(0);
  EXPECT_EQ(Shown("TextField0") + Shown("Label2(8)"), "");
  // Moving to another patient meets the same damage, and must blank the pages again instead of
  // keeping anything old.
  prompts.Expect(" (updateresultsdisplay:954)");
  Press(Window(), "up");
  EXPECT_EQ(Shown("TextField0") + Shown("Label2(8)"), "");

  const QStringList log = ReadLines(folder.File("err.log"));
  // Stops here if the log is too short, as the next line counts back three entries from its end.
  ASSERT_GE(log.size(), 3);
  EXPECT_THAT(log.mid(log.size() - 3),
              ElementsAre(HasText("VscrollResults_Change. (vscrollresults_change) "),
                          HasText("(updateresultsdisplay:954)"), HasText("(updateresultsdisplay:954)")));
}

// Without one it would do nothing, and say nothing.
TEST_F(MainWindow, EveryMenuItemAndToolbarButtonOfBothWindowsHasAHandler) {
  const auto withoutHandler = [](RecordWindow& window) {
    QStringList names;
    for (const QAction* action : CommandsOf(window)) {
      if (!window.GetCommands().Handles(*action)) {
        // The suffix makes the expected lists demand that the one item without a handler is also
        // disabled.
        names << action->objectName() + (action->isEnabled() ? "" : ", disabled");
      }
    }
    return names;
  };
  // The Type menu also names the window that it is in.
  EXPECT_THAT(withoutHandler(Window()), ElementsAre("mnuAudiology, disabled"));
  EXPECT_THAT(withoutHandler(Vision()), ElementsAre("mnuVision, disabled"));
}

}  // namespace
}  // namespace selvanix::mirelton
