/*
 * Checks which details a test passes on to the other side of the practice, audiometry or vision.
 * Saving a test on one side gives its employment and address to the same patient's last test of
 * that day on the other, and a new test starts from the newer employment of the two sides. Each
 * test runs once with either side as `here`; Add stores a test through the real editors, Shown
 * reads one back, and direct SQL sets up states or counts the writes.
 */
#include "support/mirelton/practice.h"

namespace selvanix::mirelton {
namespace {

using testing::ElementsAre;

// Every rule holds in both directions. The parameter is the side that is worked on.
class CarriedDetails : public Practice, public testing::WithParamInterface<Side> {
 protected:
  // The company, the notes and the first address line are all `text`.
  TestKey Add(Side side, const QString& patNo, const QString& date, const QString& time,
              const QString& text) {
    const auto enter = [&](RecordEditor& editor) {
      editor.Details()[Field::TestTime] = time;
      for (const Field field : {Field::Company, Field::Notes, Field::Address1})
        editor.Details()[field] = text;
    };
    return side == Side::Vision ? AddVisionTest(services, patNo, date, enter)
                                : AddAudiogram(patNo, date, 10, enter);
  }

  RecordEditor& EditorOf(Side side) {
    // The two editors are of different types, so one is cast to their common base for the
    // conditional to yield a reference. It refers to the fixture's own editor, which keeps its
    // state between calls.
    return side == Side::Vision ? static_cast<RecordEditor&>(vision) : audiometry;
  }

  // Gives company, notes and first address line, such as "New|Old|New", after loading the test
  // into the editor of its side.
  QString Shown(Side side, const TestKey& test) {
    EditorOf(side).Show(test);
    const DetailsEntry& details = EditorOf(side).Details();
    return details[Field::Company] + '|' + details[Field::Notes] + '|' + details[Field::Address1];
  }

  const Side here = GetParam();
  // Members are set in the order of their declaration, so `here` must stay above this one.
  const Side there = OtherSide(here);
  AudiogramEditor audiometry{services, settings, Driver::User};
  VisionEditor vision{services, Driver::User};
};

TEST_P(CarriedDetails, GiveANewTestTheNewerEmploymentAndLeaveATieToTheShownTest) {
  const std::tuple<const char*, const char*, const char*> cases[] = {{"09/03/2010", "23:00:00", "Shown"},
                                                                     {"10/03/2010", "12:00:00", "Shown"},
                                                                     {"10/03/2010", "12:00:01", "Hidden"},
                                                                     {"11/03/2010", "01:00:00", "Hidden"}};
  for (const auto& [date, time, company] : cases) {
    // Gives each case its own patient, such as "1012:00:01" for the third, so that no case sees
    // the tests of another.
    const QString patNo = QString(date).left(2) + time;
    Add(there, patNo, date, time, "Hidden");
    const TestKey shown = Add(here, patNo, "10/03/2010", "12:00:00", "Shown");
    // Where both tests fall on the same day, saving the shown one has just carried its company
    // over to the hidden one. This puts the difference back, without going through an editor that
    // would carry it again.
    database.Execute("UPDATE " + TablesOf(there).details + " SET Company = 'Hidden'");

    // The new test may be begun in either editor from the same shown test, and the choice of
    // employment must be the same in both.
    for (const Side side : {here, there}) {
      RecordEditor& editor = EditorOf(side);
      editor.BeginNewTest(shown, here);
      // The notes are expected to be empty in a new test, so the two texts together are just the
      // company. One second decides: at 12:00:00 the shown test wins the tie, at 12:00:01 the
      // hidden one is newer.
      EXPECT_EQ(editor.Details()[Field::Company] + editor.Details()[Field::Notes], company) << date << time;
      editor.Cancel();
    }
  }
}

TEST_P(CarriedDetails, ReachOnlyThatPatientsLastTestOfTheSameDay) {
  const TestKey dayBefore = Add(there, "A1", "09/03/2010", "15:00:00", "Old");
  const TestKey morning = Add(there, "A1", "10/03/2010", "08:00:00", "Old");
  const TestKey noon = Add(there, "A1", "10/03/2010", "12:00:00", "Old");
  const TestKey stranger = Add(there, "B2", "10/03/2010", "12:00:00", "Old");
  const TestKey saved = Add(here, "A1", "10/03/2010", "14:00:00", "New");
  // Company and address have followed the save, but the notes belong to each test and stay.
  EXPECT_EQ(Shown(there, noon), "New|Old|New");
  for (const TestKey& test : {dayBefore, morning, stranger}) EXPECT_EQ(Shown(there, test), "Old|Old|Old");

  EditorOf(here).BeginEdit(saved);
  EditorOf(here).Details()[Field::DateJoined] = "05/12/2003";
  ASSERT_TRUE(EditorOf(here).Save());
  // Only the noon test has received the date. December 2003 to March 2010, the month of the test,
  // would be 75 months; 198 months reach to June 2020, so without a date left the service does not
  // end with the test.
  EXPECT_THAT(
      Rows("TimeofTest, LengthofService", TablesOf(there).details + " WHERE DateJoined = '2003-12-05'"),
      ElementsAre("12:00:00|198"));
}

// The other side's test of the day holds the saved test's employment before the save, but for what `stored`
// sets there. After the saved test is edited as `typed` says, it holds `expected` and then how many times its
// row was written; where a vision test's save gives an audiogram otherwise, it holds `expectedFromVision`.
TEST_P(CarriedDetails, GiveTheSameDaysTestEachFieldThatDiffersAndNothingElse) {
  // A position is cut to 40 characters before it is compared. Typing 45 therefore writes nothing
  // when the other side holds the same first 40, and writes once when it still holds "Fitter".
  const QString forty(40, 'a');
  const struct {
    // An SQL assignment for the other side's row alone. A company or status that is NULL there
    // stays NULL, while a missing date joined is filled in.
    QString stored;
    std::vector<std::pair<Field, QString>> typed;
    // The columns to read back. Some are wrapped in quote, which tells NULL from an empty text.
    // The length of service follows its text: a differing text brings the number along, a
    // differing number alone is left, and a NULL text keeps both as they are.
    const char* fields;
    // The last part is the number of writes. Several differing fields still make one:
    // "Acme|Stores|York|1".
    QString expected;
    // Left null where both directions agree.
    const char* expectedFromVision = nullptr;
    const char* told = nullptr;
  } kCases[] = {
      {.fields = "Company, DateJoined, DateLeft, LengthofService",
       .expected = "Old|2003-12-05|2005-12-05|24|0"},
      {.stored = "PositionRank = '" + forty + "'",
       .typed = {{Field::PositionRank, forty + "bbbbb"}},
       .fields = "PositionRank",
       .expected = forty + "|0"},
      {.typed = {{Field::PositionRank, forty + "bbbbb"}}, .fields = "PositionRank", .expected = forty + "|1"},
      {.stored = "Company = 'acme'",
       .typed = {{Field::Company, "Acme"}, {Field::DeptUnit, "Stores"}, {Field::Location, "York"}},
       .fields = "Company, DeptUnit, Location",
       .expected = "Acme|Stores|York|1"},
      {.typed = {{Field::Status, "Retired"}, {Field::LeavingReason, "Health"}},
       .fields = "EmploymentStatus, LeavingReason",
       .expected = "Retired|Health|1"},
      {.stored = "Company = NULL, EmploymentStatus = NULL",
       .typed = {{Field::Company, "New"}, {Field::Status, "Retired"}},
       .fields = "quote(Company), quote(EmploymentStatus)",
       .expected = "NULL|NULL|0"},
      {.stored = "Examiner = 'Dr Old', Notes = NULL, F1 = NULL, TestType = 'old'",
       .typed = {{Field::Company, "New"},
                 {Field::Examiner, "Dr New"},
                 {Field::Notes, "New"},
                 {Field::TestType, "new"}},
       .fields = "Company, Examiner, quote(Notes), quote(F1), TestType",
       .expected = "New|Dr Old|NULL|NULL|old|1"},
      {.typed = {{Field::DateJoined, ""}},
       .fields = "quote(DateJoined), ServiceLengthText, LengthofService",
       .expected = "NULL|n/a|0|1"},
      {.stored = "DateJoined = NULL", .fields = "DateJoined", .expected = "2003-12-05|1"},
      {.stored = "ServiceLengthText = '1 year 0 mnths', LengthofService = 12",
       .fields = "ServiceLengthText, LengthofService",
       .expected = "2yrs 0 mnths|24|1"},
      {.stored = "LengthofService = 5",
       .fields = "ServiceLengthText, LengthofService",
       .expected = "2yrs 0 mnths|5|0"},
      {.stored = "ServiceLengthText = NULL, LengthofService = 5",
       .typed = {{Field::DateLeft, "05/12/2006"}},
       .fields = "quote(ServiceLengthText), LengthofService, DateLeft",
       .expected = "NULL|5|2006-12-05|1"},
      // A box that holds no date keeps the saved test's date left, which only an audiogram then gives.
      {.stored = "DateLeft = '2006-01-01'",
       .typed = {{Field::DateLeft, "31/02/2011"}},
       .fields = "DateLeft",
       .expected = "2005-12-05|1",
       .expectedFromVision = "2006-01-01|0",
       .told = "Invalid entry for 'Date left'"},
  };
  const QString details = TablesOf(there).details;
  database.Execute("CREATE TABLE Rewrites (PatNo TEXT)");
  // The trigger fires for an update even if it changes no value, so a needless write is counted as
  // well.
  database.Execute("CREATE TRIGGER rewritten AFTER UPDATE ON " + details +
                   " BEGIN INSERT INTO Rewrites VALUES (NEW.PatNo); END");
  for (int i = 0; const auto& [stored, typed, fields, expected, expectedFromVision, told] : kCases) {
    const QString patNo = "C" + QString::number(++i);
    SCOPED_TRACE(qPrintable(patNo));
    Add(there, patNo, "10/03/2010", "12:00:00", "Old");
    const TestKey saved = Add(here, patNo, "10/03/2010", "14:00:00", "Old");
    // Both sides get the same employment, so that only `stored` and `typed` can make them differ.
    // The 24 months run from December 2003 to December 2005.
    for (const QString& table : {details, TablesOf(here).details}) {
      database.Execute(
          "UPDATE " + table +
              " SET PositionRank = 'Fitter', DeptUnit = 'Plant', Location = 'Leeds',"
              " LeavingReason = 'Moved', EmploymentStatus = 'Left', DateJoined = '2003-12-05',"
              " DateLeft = '2005-12-05', LengthofService = 24, ServiceLengthText = '2yrs 0 mnths'"
              " WHERE PatNo = ?",
          patNo);
    }
    if (!stored.isEmpty())
      database.Execute("UPDATE " + details + " SET " + stored + " WHERE PatNo = ?", patNo);
    // The preparation above fires the trigger too. The count must start at zero just before the
    // save.
    database.Execute("DELETE FROM Rewrites");

    RecordEditor& editor = EditorOf(here);
    editor.BeginEdit(saved);
    for (const auto& [field, text] : typed) editor.Details()[field] = text;
    if (told) prompts.Expect(told);
    ASSERT_TRUE(editor.Save());
    const QString rewrites = Rows("COUNT(*)", "Rewrites").value(0);
    // The first case, which types nothing and finds nothing to carry, reads
    // "Old|2003-12-05|2005-12-05|24" and then "|0".
    EXPECT_EQ(Rows(fields, details + " WHERE PatNo = '" + patNo + "'").value(0) + '|' + rewrites,
              here == Side::Vision && expectedFromVision ? QString(expectedFromVision) : expected);
  }
}

TEST_P(CarriedDetails, AreWrittenWithTheSaveOrNotAtAll) {
  const TestKey other = Add(there, "A1", "10/03/2010", "12:00:00", "Old");
  const QStringList before = Dump(database);
  // The refusal strikes the other side's row, not the new test. An unchanged dump therefore shows
  // that the new test's own rows were taken back with it.
  database.Execute("CREATE TRIGGER refuse BEFORE UPDATE ON " + TablesOf(there).details +
                   " BEGIN SELECT RAISE(ABORT, 'refused'); END");

  RecordEditor& editor = EditorOf(here);
  editor.BeginNewTest(other, there);
  // The day must be that of the other test. On another day nothing would be carried, and the
  // trigger would never fire.
  editor.Details()[Field::TestDate] = "10/03/2010";
  editor.Details()[Field::Company] = "New";
  audiometry.Results().thresholds[Ear::Left].fill("10");
  EXPECT_THROW(std::ignore = editor.Save(), Error);
  EXPECT_EQ(Dump(database), before);
  // The editor stays open after the failure, so the user's entries are not lost with it.
  EXPECT_TRUE(editor.IsEditing());
}

TEST_P(CarriedDetails, OutliveTheDeletionOfOneSidesTests) {
  const TestKey first = Add(here, "A1", "10/01/2005", "09:00:00", "First");
  const TestKey between = Add(there, "A1", "01/03/2005", "09:00:00", "First");
  Add(here, "A1", "20/06/2005", "09:00:00", "Second");

  prompts.Expect("Pat No A1 on 10/01/2005 09:00:00 ?", Answer::Yes);
  EditorOf(here).DeleteTest(first);
  prompts.Expect("delete ALL the data", Answer::Yes);
  prompts.Expect("These will not be deleted");
  EditorOf(here).DeletePatient("A1");
  // The other side's test still shows the details it was given, although both tests that
  // surrounded it are gone, the one with the same address among them.
  EXPECT_EQ(Shown(there, between), "First|First|First");
  // The patient's row remains for the sake of the other side, with the latest date of this side
  // cleared.
  EXPECT_THAT(Rows(TablesOf(here).latestDate, "PatDetails"), ElementsAre(""));

  prompts.Expect("Pat No A1", Answer::Yes);
  EditorOf(there).DeleteTest(between);
  // Deleting the last test on either side takes the patient and the addresses with it, and no
  // table keeps a row.
  EXPECT_THAT(Dump(database), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(BothSides, CarriedDetails, testing::Values(Side::Audiometry, Side::Vision),
                         [](const auto& side) {
                           return side.param == Side::Vision ? "Vision" : "Audiometry";
                         });

}  // namespace
}  // namespace selvanix::mirelton
