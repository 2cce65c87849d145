/*
 * Fills in tests whose rows can be recognised later, and checks that the records agree with each
 * other. One number goes into both the details and the results of a test, so that once it is saved
 * its rows in several tables can be matched. The entry is left open for the caller to save or
 * cancel.
 */
#include "both_sides.h"

#include "mirelton/patients/patient_store.h"

namespace selvanix::mirelton {

RecordEditor& BothSides::BeginTest(Side side, const QString& patNo, const QString& date, int mark) {
  RecordEditor& editor = EditorOf(side);
  FindPatient(database, patNo) ? editor.BeginNewTest(patNo) : editor.BeginNewPatient();
  DetailsEntry& details = editor.Details();
  details[Field::PatNo] = patNo;
  details[Field::DateOfBirth] = "01/01/1970";
  details[Field::TestDate] = date;
  // Mark 7 gives 09:00:00, and mark 4 gives 14:00:00.
  details[Field::TestTime] = mark % 2 ? "09:00:00" : "14:00:00";
  details.sex = Sex::Female;
  Mark(side, mark);
  return editor;
}

void BothSides::Mark(Side side, int mark) {
  const QString text = QString::number(mark);
  DetailsEntry& details = EditorOf(side).Details();
  details[Field::SerialNo] = text;
  details[Field::Company] = "Company " + text;
  // Mark 3 enters "3 High Street"; mark 4 leaves the address as the editor began it.
  if (mark % 3 == 0) details[Field::Address1] = text + " High Street";
  if (side == Side::Vision) {
    visionEditor.Results().glassesType = text;
  } else {
    for (auto& ear : audiogramEditor.Results().thresholds) ear.fill(text);
    audiogramEditor.Results().answers[0] = {AnswerCode::Text, text};
  }
}

void BothSides::CheckInvariants(bool marked) {
  using testing::IsEmpty;
  EXPECT_THAT(Rows("PatNo", "AddressDetails WHERE PatNo NOT IN (SELECT PatNo FROM PatDetails)"), IsEmpty());
  EXPECT_THAT(Rows("PatNo", "PatDetails WHERE PatNo NOT IN (SELECT PatNo FROM AddressDetails)"), IsEmpty());
  EXPECT_THAT(Rows("PatNo", "PatDetails WHERE DateofTest IS NULL AND VDateofTest IS NULL"), IsEmpty());

  // Every test has one row in each of its tables, and they were all written for that very test.
  const auto marks = [&](const QString& moment, const QString& mark, const QString& table) {
    // Columns 1 to 3 are patient number, date and time. The mark is not sorted by, so tests of one
    // moment are compared in rowid order.
    return Rows("PatNo, " + moment + ", " + (marked ? mark : "''"), table + " ORDER BY 1, 2, 3, rowid");
  };
  const QStringList audiograms = marks("DateofTest, TimeofTest", "SerialNo", "TestDetails");
  EXPECT_EQ(marks("TestDate, TestTime", "[750Hz]", "TestResultsLeft"), audiograms);
  EXPECT_EQ(marks("TestDate, TestTime", "[8kHz]", "TestResultsRight"), audiograms);
  EXPECT_EQ(marks("TestDate, TestTime", "[Ans 1]", "TestQuestions"), audiograms);
  EXPECT_EQ(marks("TestDate, TestTime", "GlassesType", "VisionTest"),
            marks("DateofTest, TimeofTest", "SerialNo", "VisionDetails"));

  for (const QString& patNo : Rows("PatNo", "PatDetails")) {
    for (const Side side : {Side::Audiometry, Side::Vision}) {
      const QList<TestKey> tests = ReadTestKeys(database, side, patNo);
      // Keys are expected newest first. For a side without tests, value(0) is a default key, whose
      // moment the patient's latest must equal.
      EXPECT_EQ(ReadPatient(database, patNo).*TablesOf(side).latest, tests.value(0).moment);
      // Stops before the oldest test, which has no earlier one to compare with.
      for (qsizetype i = 0; i + 1 < tests.size(); ++i) {
        EXPECT_EQ(ReadTestDetails(database, side, tests[i]).previousTest, tests[i + 1].moment.date);
      }
    }
  }
}

}  // namespace selvanix::mirelton
