/*
 * Tests how AudiogramEditor stores, changes and deletes audiograms, mostly by reading the tables
 * afterwards. A job starts with one of the Begin calls, the test fills the details and results,
 * and Save checks them, asks the user where needed and writes. Saving or deleting one test also
 * touches its neighbours: the link to the previous test, the category, the shared address and the
 * patient's latest date. Many tests therefore store several audiograms out of order and compare
 * whole tables.
 */
#include "mirelton/audiometry/audiogram_editor.h"

#include "mirelton/patients/renumbering.h"
#include "platform/text_files.h"
#include "support/mirelton/practice.h"

namespace selvanix::mirelton {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Editor : public Practice {
 protected:
  static auto LivingAt(const QString& street) {
    // The street is captured by value, because the function is used after LivingAt has returned.
    return [street](AudiogramEditor& editor) { editor.Details()[Field::Address1] = street; };
  }

  QStringList Addresses() { return Rows("Address1, DateofTest", "AddressDetails ORDER BY DateofTest"); }

  void Delete(const TestKey& test) {
    prompts.Expect("delete this Audiogram: Pat No " + test.patNo, Answer::Yes);
    ASSERT_TRUE(editor.DeleteTest(test));
  }

  AudiogramEditor editor{services, settings, Driver::User};
  // Has to stay below the editor: members are initialised in the order of their declaration. The
  // tests use this one reference across several Begin calls.
  DetailsEntry& details = editor.Details();
};

TEST_F(Editor, FillsInWhatANewPatientLeavesEmpty) {
  editor.BeginNewPatient();
  details[Field::PatNo] = "12345678901234567890";
  details[Field::Surname] = QString(45, 'x');
  editor.Results().thresholds[Ear::Left][Frequency::Hz125] = "-";
  // No lets the save go on without the entry. For a blank audiogram, in a later test, No stops it.
  prompts.Expect("date of birth is missing", Answer::No);
  prompts.Expect("sex has not been chosen", Answer::No);
  ASSERT_TRUE(editor.Save());

  // The number is cut to 16 characters and the surname to 40. The missing forenames become "-",
  // and the empty date and time become those of the clock.
  EXPECT_THAT(Rows("PatNo, length(Surname), Forenames, DOB, Sex, DateofTest, TimeofTest", "PatDetails"),
              ElementsAre("1234567890123456|40|-||Not specified|2020-06-15|10:30:00"));
  EXPECT_THAT(Rows("Examiner, Notes, ServiceLengthText, Categorisation, TimeofTest", "TestDetails"),
              ElementsAre("Nurse Patel|-|n/a|HSE: Data incomplete|10:30:00"));
  // quote() tells an empty text from NULL: the threshold "-" is stored as '', while an answer
  // never given is NULL.
  EXPECT_THAT(Rows("quote([125Hz]), TestDate", "TestResultsLeft"), ElementsAre("''|2020-06-15"));
  EXPECT_THAT(Rows("[Q 50], quote([Ans 50])", "TestQuestions"), ElementsAre("0|NULL"));
  EXPECT_THAT(Addresses(), ElementsAre("-|2020-06-15"));
  EXPECT_TRUE(activity.IsIdle());
}

// Only a file or an instrument can give such a text, for the boxes take no more than the field holds. The
// user is told of each cut, as the log is.
TEST_F(Editor, CutsATextTooLongForItsFieldAndTellsOfEachCut) {
  AddAudiogram("A1", "01/03/2010");
  editor.BeginNewTest(QString("A1"));
  details[Field::TestType] = QString(17, 't');
  details[Field::Status] = QString(41, 's');
  // Exactly 40 characters still fit, so this text is stored whole. Only the two others, each one
  // character too long, bring a message.
  details[Field::LeavingReason] = QString(40, 'r');
  editor.Results().thresholds[Ear::Left][Frequency::Hz1000] = "20";
  const QString message = "Entry too long. Use fewer characters (readtestdetails:1027)";
  prompts.Expect(message);
  prompts.Expect(message);
  ASSERT_TRUE(editor.Save());
  EXPECT_THAT(
      Rows("TestType, EmploymentStatus, LeavingReason", "TestDetails WHERE DateofTest = '2020-06-15'"),
      ElementsAre(QString(16, 't') + '|' + QString(40, 's') + '|' + QString(40, 'r')));
  EXPECT_EQ(ReadLines(folder.File("err.log")).join('\n').count(message), 2);
}

TEST_F(Editor, KeepsEverythingTypedWhenSaveStoresNothing) {
  AddAudiogram("A1", "01/03/2010");
  const QStringList before = Dump(database);
  editor.BeginNewPatient();
  details[Field::DateOfBirth] = "01/01/1970";
  details.sex = Sex::Female;

  prompts.Expect("Audiogram is blank", Answer::No);
  EXPECT_FALSE(editor.Save());
  editor.Results().thresholds[Ear::Right][Frequency::Hz1000] = "35";
  prompts.Expect("A Patient Number is required.");
  EXPECT_FALSE(editor.Save());
  // Differs from the stored A1 only in case, which is enough to count as in use.
  details[Field::PatNo] = "a1";
  prompts.Expect("already in use");
  EXPECT_FALSE(editor.Save());
  details[Field::PatNo] = "B2";
  details[Field::TestDate] = "01/0_/____";
  prompts.Expect("Invalid entry for 'Date of Test'");
  EXPECT_FALSE(editor.Save());
  details[Field::TestDate] = "01/04/2010";
  // Makes the save fail partway, at the questions. The unchanged dump then shows that nothing
  // written before that point stays in the other tables.
  database.Execute(
      "CREATE TEMP TRIGGER Fail BEFORE INSERT ON TestQuestions BEGIN SELECT RAISE(ABORT, 'no'); END");
  EXPECT_THROW(std::ignore = editor.Save(), Error);
  EXPECT_EQ(Dump(database), before);

  database.Execute("DROP TRIGGER Fail");
  // Nothing is typed again after the failures. The 35 entered several attempts ago must still be
  // there to be stored.
  ASSERT_TRUE(editor.Save());
  EXPECT_THAT(Rows("[1kHz]", "TestResultsRight WHERE PatNo = 'B2'"), ElementsAre("35"));
}

TEST_F(Editor, ChainsAndRecategorisesAPatientsTestsInWhateverOrderTheyCome) {
  const auto chain = [&] {
    return Rows("DateofTest, PreviousTest, Categorisation", "TestDetails ORDER BY DateofTest");
  };
  // The apostrophe would break any statement that put the number into its text unquoted. The
  // lower-case spelling further down must lead to the same patient.
  AddAudiogram("O'1", "01/03/2012", 15);
  AddAudiogram("O'1", "01/03/2010", 0);
  const TestKey middle = AddAudiogram("o'1", "01/03/2011", 10);
  // The rise from 0 to 10 between 2010 and 2011 brings 4B, while the one from 10 to 15 does not.
  // The test of 2012 was stored first, so it had to be linked and categorised again as the earlier
  // ones came in.
  EXPECT_THAT(chain(), ElementsAre("2010-03-01||HSE:  1 4-no data ", "2011-03-01|2010-03-01|HSE:  1 4B ",
                                   "2012-03-01|2011-03-01|HSE:  1 "));
  EXPECT_THAT(Rows("PatNo, DateofTest", "PatDetails"), ElementsAre("O'1|2012-03-01"));

  Delete(middle);
  // With the middle test gone, 2012 is compared with 2010. The rise is now from 0 to 15, and 4B
  // appears.
  EXPECT_THAT(chain(), ElementsAre("2010-03-01||HSE:  1 4-no data ", "2012-03-01|2010-03-01|HSE:  1 4B "));
}

// Each is categorised by its own thresholds, and the test after them against the one stored last.
TEST_F(Editor, CategorisesTwoTestsOfTheSameMomentApart) {
  AddAudiogram("A1", "01/03/2011", 50);
  AddAudiogram("A1", "01/03/2010", 10);
  AddAudiogram("A1", "01/03/2010", 50);
  AddAudiogram("A1", "01/03/2010", 10);
  // The three tests of 2010 hold 10, 50 and 10 in the order stored, and each is compared with the
  // one stored before it. The test of 2011, at 50, gets its 4B from the last of them; against the
  // middle one there would be no rise.
  EXPECT_THAT(Rows("Categorisation", "TestDetails ORDER BY DateofTest, rowid"),
              ElementsAre("HSE:  1 4-no data ", "HSE:  3B 4B ", "HSE:  1 ", "HSE:  3B 4B "));
}

TEST_F(Editor, MovesThePatientsLatestTestOnlyToANewerOne) {
  const auto at = [](const char* time) {
    return [time](AudiogramEditor& job) { job.Details()[Field::TestTime] = time; };
  };
  const auto latest = [&] { return Rows("DateofTest, TimeofTest", "PatDetails").first(); };
  // The cases build on each other, as all go to the same patient. A later time on an earlier date,
  // such as 23:00 on 28/02, does not count as newer.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"01/03/2010", "12:00:00", "2010-03-01|12:00:00"}, {"01/03/2010", "11:00:00", "2010-03-01|12:00:00"},
      {"01/03/2010", "13:00:00", "2010-03-01|13:00:00"}, {"28/02/2010", "23:00:00", "2010-03-01|13:00:00"},
      {"", "09:00:00", "2020-06-15|09:00:00"},
  };
  for (const auto& [date, time, expected] : cases) {
    AddAudiogram("A1", date, 10, at(time));
    EXPECT_EQ(latest(), expected) << date << ' ' << time;
  }

  // An empty date box is today, which is not newer than a stored test of tomorrow.
  database.Execute("UPDATE PatDetails SET DateofTest = '2020-06-16', TimeofTest = NULL");
  AddAudiogram("A1", "", 10, at("23:00:00"));
  // The latest test has a date but no time here. Another of the same date does not replace it,
  // even at 23:00; it takes the next day.
  AddAudiogram("A1", "16/06/2020", 10, at("23:00:00"));
  EXPECT_EQ(latest(), "2020-06-16|");
  AddAudiogram("A1", "17/06/2020", 10, at("08:00:00"));
  EXPECT_EQ(latest(), "2020-06-17|08:00:00");
}

TEST_F(Editor, StartsANewTestFromThatPatientsOwnDetailsOnly) {
  const TestKey test = AddAudiogram("A1", "01/03/2010", 20, [](AudiogramEditor& first) {
    first.Details()[Field::Company] = "Acme";
    first.Details()[Field::Notes] = "Had a cold";
    first.Results().answers[3] = {AnswerCode::Text, "Drums"};
  });
  // Another patient's record is shown first, so that anything left over from it, such as the
  // street, would turn up in the new test.
  editor.Show(AddAudiogram("B2", "01/04/2010", 70, LivingAt("Elsewhere")));
  editor.BeginNewTest(test);

  EXPECT_EQ(details[Field::Company], "Acme");
  EXPECT_EQ(details[Field::Address1], "-");
  // What belongs to a single test starts empty: notes, date, thresholds and answers. The old
  // thresholds move to Previous() for comparison.
  EXPECT_EQ(details[Field::Notes] + details[Field::TestDate], "");
  EXPECT_EQ(editor.Results().thresholds, ThresholdTexts());
  EXPECT_EQ(editor.Results().answers, Answers());
  EXPECT_EQ(editor.Previous().thresholds[Ear::Left][Frequency::Hz750], "20");
}

TEST_F(Editor, EditsAndDeletesTheRightOneOfTwoTestsOfTheSameMoment) {
  const TestKey first = AddAudiogram("A1", "01/03/2010", 10);
  const TestKey second = AddAudiogram("A1", "01/03/2010", 20);
  editor.BeginEdit(second);
  // An edit cannot move a test to another patient or date. These two entries are ignored, and only
  // the threshold changes.
  details[Field::PatNo] = "other";
  details[Field::TestDate] = "02/02/2002";
  editor.Results().thresholds[Ear::Left][Frequency::Hz1000] = "55";
  ASSERT_TRUE(editor.Save());
  const auto stored = [&] { return Rows("PatNo, TestDate, [1kHz]", "TestResultsLeft ORDER BY rowid"); };
  EXPECT_THAT(stored(), ElementsAre("A1|2010-03-01|10", "A1|2010-03-01|55"));

  // Both tests share patient, date and time, so the key has to carry more than these for the right
  // one to go.
  Delete(first);
  EXPECT_THAT(stored(), ElementsAre("A1|2010-03-01|55"));
}

TEST_F(Editor, KeepsAnAddressForAsLongAsATestShowsIt) {
  const TestKey first = AddAudiogram("A1", "01/03/2010", 10, LivingAt("Old Road"));
  const TestKey second = AddAudiogram("A1", "01/03/2011");
  const TestKey third = AddAudiogram("A1", "01/03/2012", 10, LivingAt("New Road"));
  // The second test was stored without an address of its own. It shares the first one's, so three
  // tests make two rows.
  EXPECT_THAT(Addresses(), ElementsAre("Old Road|2010-03-01", "New Road|2012-03-01"));

  editor.BeginEdit(second);
  details[Field::Address1] = "Old Street";
  ASSERT_TRUE(editor.Save());
  // The edit changes the shared row instead of adding one, and the row takes the date of the
  // edited test.
  EXPECT_THAT(Addresses(), ElementsAre("Old Street|2011-03-01", "New Road|2012-03-01"));

  // New Road goes with the only test that showed it. Old Street outlives the second test, whose
  // date it bears, because the first still shows it.
  Delete(third);
  Delete(second);
  EXPECT_THAT(Addresses(), ElementsAre("Old Street|2011-03-01"));
  EXPECT_THAT(Rows("DateofTest", "PatDetails"), ElementsAre("2010-03-01"));
  Delete(first);
  // The last test takes the patient and the address with it.
  EXPECT_THAT(Dump(database), IsEmpty());
}

// A test that has lost its details still shows the address in effect at it, which stays when the test that
// entered it goes: only the user may delete what is left of the damaged test.
TEST_F(Editor, KeepsTheAddressOfATestThatHasLostItsDetails) {
  const TestKey first = AddAudiogram("A1", "01/03/2010", 10, LivingAt("Old Road"));
  AddAudiogram("A1", "01/03/2011");
  database.Execute("DELETE FROM TestDetails WHERE DateofTest = '2011-03-01'");
  Delete(first);
  EXPECT_THAT(Addresses(), ElementsAre("Old Road|2010-03-01"));
}

// An empty line of a new test's address is stored as it was typed, also for a patient who had no address.
TEST_F(Editor, GivesAPatientWithoutAnAddressTheOneTypedAtTheNextSave) {
  const QString lines = "Address1, quote(Address2), DateofTest";
  const TestKey first = AddAudiogram("A1", "01/03/2010", 10, LivingAt("Old Road"));
  database.Execute("DELETE FROM AddressDetails");
  AddAudiogram("A1", "01/03/2011", 10, LivingAt("New Road"));
  EXPECT_THAT(Rows(lines, "AddressDetails"), ElementsAre("New Road|''|2011-03-01"));

  database.Execute("DELETE FROM AddressDetails");
  // An edit, unlike a new test, stores "-" for an address line that was not typed, and the row
  // gets the date of the edited test.
  editor.BeginEdit(first);
  details[Field::Address1] = "Mill Lane";
  ASSERT_TRUE(editor.Save());
  EXPECT_THAT(Rows(lines, "AddressDetails"), ElementsAre("Mill Lane|'-'|2010-03-01"));
}

TEST_F(Editor, KeepsAStatedLengthOfServiceUntilADateJoinedReplacesIt) {
  const TestKey test = AddAudiogram("A1", "01/03/2010", 10,
                                    [](AudiogramEditor& job) { job.Details().statedServiceMonths = 30; });
  const auto saveWith = [&](const QString& joined) {
    editor.BeginEdit(test);
    details[Field::DateJoined] = joined;
    EXPECT_TRUE(editor.Save());
    return Rows("LengthofService", "TestDetails").first();
  };
  EXPECT_EQ(saveWith(""), "30");
  // From 01/05/2019 to the clock's 15/06/2020 are 13 full months. This replaces the stated 30 for
  // good, so emptying the date afterwards gives 0 and not 30.
  EXPECT_EQ(saveWith("01/05/2019"), "13");
  EXPECT_EQ(saveWith(""), "0");
}

TEST_F(Editor, AsksForTheRecallDateOfAnInstrumentsResultOnceItIsStored) {
  editor.SetRecallQuestion([&](const QString& category) {
    EXPECT_EQ(category, "HSE:  1 4-no data ");
    // The result must already be stored when the question comes, so no transaction may still be
    // open.
    EXPECT_FALSE(database.InTransaction());
    return QDate(2022, 6, 15);
  });
  editor.BeginEdit(AddAudiogram("A1", "01/03/2010"));
  editor.Results().fromInstrument = true;
  ASSERT_TRUE(editor.Save());
  EXPECT_THAT(Rows("RecallDate", "TestDetails"), ElementsAre("2022-06-15"));
}

TEST_F(Editor, RecallsFromThePatientsNewestTestWhicheverWasMeasured) {
  const TestKey older = AddAudiogram("A1", "01/03/2010");
  AddAudiogram("A1", "01/03/2011", 40);
  const auto recallDates = [&] { return Rows("RecallDate", "TestDetails ORDER BY DateofTest"); };
  std::optional<QDate> answer;
  QStringList asked;
  editor.SetRecallQuestion([&](const QString& category) {
    asked << category;
    return answer;
  });
  // Declined first, then answered.
  for (const std::optional<QDate> given : {std::optional<QDate>(), std::optional(QDate(2023, 1, 31))}) {
    answer = given;
    editor.BeginEdit(older);
    editor.Results().fromInstrument = true;
    ASSERT_TRUE(editor.Save());
  }
  // The older test is the one measured, yet both times the question names the category of the
  // newest.
  EXPECT_EQ(asked, QStringList(2, Rows("Categorisation", "TestDetails WHERE DateofTest = '2011-03-01'")[0]));
  // Declining stores no date. The answer goes to the test of 2011, although the edit was of 2010.
  EXPECT_THAT(recallDates(), ElementsAre("", "2023-01-31"));

  // Nothing measured, nothing asked.
  editor.BeginEdit(older);
  // BeginEdit has cleared the mark of an instrument's result that the last round set, so this save
  // does not ask.
  ASSERT_TRUE(editor.Save());
  EXPECT_EQ(asked.size(), 2);
}

TEST_F(Editor, DeletesAndRenumbersOnePatientAndNoOther) {
  AddAudiogram("A1", "01/03/2010");
  AddAudiogram("A1", "01/03/2011", 20, LivingAt("New Road"));
  AddAudiogram("B2", "01/03/2012");
  QStringList renumbered = Dump(database, "A1");
  // The expected rows are the old ones with only the number exchanged. Comparing whole dumps shows
  // that renumbering changes nothing else.
  renumbered.replaceInStrings(": A1|", ": C3|");
  const QStringList other = Dump(database, "B2");

  // B2 is in use whatever the case, which is an ordinary refusal. A patient who does not exist is
  // an error.
  EXPECT_FALSE(ChangePatientNo(database, "A1", "b2"));
  EXPECT_THROW(std::ignore = ChangePatientNo(database, "nobody", "C3"), Error);
  EXPECT_TRUE(ChangePatientNo(database, "A1", "C3"));
  EXPECT_EQ(Dump(database, "C3"), renumbered);

  prompts.Expect("ALL the data for Pat No:  C3?", Answer::No);
  // The dump after the refused deletion must equal the earlier one, so the stale category has to
  // be worked out anew even though nothing is deleted.
  database.Execute("UPDATE TestDetails SET Categorisation = 'stale' WHERE PatNo = 'C3'");
  EXPECT_FALSE(editor.DeletePatient("C3"));
  EXPECT_EQ(Dump(database, "C3"), renumbered);
  prompts.Expect("ALL the data for Pat No:  C3?", Answer::Yes);
  EXPECT_TRUE(editor.DeletePatient("C3"));
  EXPECT_EQ(Dump(database), other);
}

}  // namespace
}  // namespace selvanix::mirelton
