/*
 * Takes 600 pseudo-random user actions on the audiometry and vision sides of one database. Step
 * performs an action and names the patients it may have changed; the test then dumps the database
 * and expects the rows of everybody else to be as they were before. Both browsers live through the
 * whole walk, so each action meets whatever selection and filter the earlier ones left.
 */
#include <random>

#include "both_sides.h"
#include "mirelton/exchange/register_csv.h"
#include "mirelton/patients/patient_store.h"
#include "mirelton/patients/record_browser.h"
#include "mirelton/patients/renumbering.h"
#include "mirelton/vision/vision_file.h"

namespace selvanix::mirelton {
namespace {

// Few patients and few dates, so that numbers, days and moments keep colliding.
class RandomWalk : public BothSides {
 protected:
  int Pick(int count) { return static_cast<int>(random() % count); }
  // One of six numbers, P'0 to P'5. The apostrophe would end an SQL string literal if a number
  // were pasted into a statement unescaped.
  QString AnyPatNo() { return "P'" + QString::number(Pick(6)); }
  QString AnyDate() { return "01/03/201" + QString::number(Pick(5)); }

  // Does one thing that a user can do, and gives the numbers of the patients whom it may have changed.
  QStringList Step(Side side, RecordBrowser& browser, int mark) {
    RecordEditor& editor = EditorOf(side);
    // The added 1 keeps the range from being empty when the register is, as Pick divides by its
    // argument.
    browser.MoveToRow(Pick(browser.GetRegister().RecordCount() + 1));
    browser.ShowResult(Pick(3));
    const std::optional<TestKey> shown = browser.ShownTest();
    const QString other = AnyPatNo();

    // Without a shown test there is nothing to edit or delete, so a new one is saved. Otherwise 4
    // of the 13 outcomes save a new test, and 12 falls to the default.
    switch (shown ? Pick(13) : 0) {
      case 0:
      case 1:
      case 2:
      case 3:
        EXPECT_TRUE(BeginTest(side, other, AnyDate(), mark).Save());
        return {other};
      case 4:
        editor.BeginNewTest(*shown);
        editor.Details()[Field::TestDate] = AnyDate();
        Mark(side, mark);
        EXPECT_TRUE(editor.Save());
        break;
      case 5:
        editor.BeginEdit(*shown);
        Mark(side, mark);
        EXPECT_TRUE(editor.Save());
        EXPECT_EQ(ReadTestDetails(database, side, *shown).serialNo, QString::number(mark));
        break;
      case 6:
        // A cancelled test names no patient, so the caller compares the whole dump, unfiltered.
        BeginTest(side, other, AnyDate(), mark).Cancel();
        return {};
      case 7:
        editor.BeginEdit(*shown);
        Mark(side, mark);
        editor.Cancel();
        return {};
      case 8:
        editor.DeleteTest(*shown);
        break;
      case 9:
        editor.DeletePatient(shown->patNo);
        break;
      case 10:
        // A refused change must leave both patients alone; one that is carried out may alter the
        // rows of either number.
        if (!ChangePatientNo(database, shown->patNo, other)) return {};
        return {shown->patNo, other};
      case 11:
        ExportDeleteAndImport(side, shown->patNo);
        break;
      default:
        // Hides the tests of 2010 and 2011 from this browser, so that later steps choose from a
        // filtered register.
        browser.ShowRegister({.filter = {"test.DateofTest >= ?", {QDate(2012, 1, 1)}}, .latestOnly = false});
        return {};
    }
    return {shown->patNo};
  }

  void ExportDeleteAndImport(Side side, const QString& patNo) {
    Register tests(database, side);
    // Every test of the patient has to be exported, not just the latest, because the deletion that
    // follows leaves the file as their source.
    tests.SetQuery({.filter = {"patient.PatNo = ?", {patNo}}, .latestOnly = false});
    const QString file = folder.File("register.csv");
    const bool audiometry = side == Side::Audiometry;
    EXPECT_TRUE(audiometry ? ExportRegisterAsCSV(willing, tests, RegisterForm::Full, file)
                           : ExportVisionFile(willing, tests, file));
    EditorOf(side).DeletePatient(patNo);
    EXPECT_TRUE(audiometry ? ImportFile(willing, settings, file) : ImportVisionFile(willing, file));
    EXPECT_THAT(ReadTestKeys(database, side, patNo), testing::Not(testing::IsEmpty()));
  }

  static QStringList Without(QStringList dump, const QStringList& patNos) {
    // The delimiters on both sides make the whole number match, so that P'1 would not also remove
    // the rows of a P'12.
    for (const QString& patNo : patNos)
      dump.removeIf([&](const QString& row) { return row.contains(": " + patNo + '|'); });
    return dump;
  }

  // The fixed seed repeats the same walk on each run, so a failing step can be reached again.
  std::mt19937 random{20200615};
};

TEST_F(RandomWalk, KeepsEveryTestWholeAndTouchesNoOtherPatient) {
  RecordBrowser audiograms(willing, audiogramEditor);
  RecordBrowser visionTests(willing, visionEditor);
  QStringList before;
  for (int step = 1; step <= 600 && !HasFailure(); ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    const Side side = Pick(2) ? Side::Audiometry : Side::Vision;
    const QStringList touched = Step(side, side == Side::Audiometry ? audiograms : visionTests, step);
    if (!touched.isEmpty()) emit activity.RecordsChanged();

    const QStringList after = Dump(database);
    // In the first step `before` is still empty, so the dump may then hold rows of the touched
    // patients only.
    EXPECT_EQ(Without(after, touched), Without(before, touched));
    EXPECT_EQ(nurse.failuresSeen, 0);
    CheckInvariants();
    before = after;
  }
}

}  // namespace
}  // namespace selvanix::mirelton
