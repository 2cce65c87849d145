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
    return side == Side::Vision ? static_cast<RecordEditor&>(vision) : audiometry;
  }

  QString Shown(Side side, const TestKey& test) {
    EditorOf(side).Show(test);
    const DetailsEntry& details = EditorOf(side).Details();
    return details[Field::Company] + '|' + details[Field::Notes] + '|' + details[Field::Address1];
  }

  const Side here = GetParam();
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
    const QString patNo = QString(date).left(2) + time;
    Add(there, patNo, date, time, "Hidden");
    const TestKey shown = Add(here, patNo, "10/03/2010", "12:00:00", "Shown");
    database.Execute("UPDATE " + TablesOf(there).details + " SET Company = 'Hidden'");

    for (const Side side : {here, there}) {
      RecordEditor& editor = EditorOf(side);
      editor.BeginNewTest(shown, here);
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
  EXPECT_EQ(Shown(there, noon), "New|Old|New");
  for (const TestKey& test : {dayBefore, morning, stranger}) EXPECT_EQ(Shown(there, test), "Old|Old|Old");

  EditorOf(here).BeginEdit(saved);
  EditorOf(here).Details()[Field::DateJoined] = "05/12/2003";
  ASSERT_TRUE(EditorOf(here).Save());
  EXPECT_THAT(
      Rows("TimeofTest, LengthofService", TablesOf(there).details + " WHERE DateJoined = '2003-12-05'"),
      ElementsAre("12:00:00|198"));
}

TEST_P(CarriedDetails, AreWrittenWithTheSaveOrNotAtAll) {
  const TestKey other = Add(there, "A1", "10/03/2010", "12:00:00", "Old");
  const QStringList before = Dump(database);
  database.Execute("CREATE TRIGGER refuse BEFORE UPDATE ON " + TablesOf(there).details +
                   " BEGIN SELECT RAISE(ABORT, 'refused'); END");

  RecordEditor& editor = EditorOf(here);
  editor.BeginNewTest(other, there);
  editor.Details()[Field::TestDate] = "10/03/2010";
  editor.Details()[Field::Company] = "New";
  audiometry.Results().thresholds[Ear::Left].fill("10");
  EXPECT_THROW(std::ignore = editor.Save(), Error);
  EXPECT_EQ(Dump(database), before);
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
  EXPECT_EQ(Shown(there, between), "First|First|First");
  EXPECT_THAT(Rows(TablesOf(here).latestDate, "PatDetails"), ElementsAre(""));

  prompts.Expect("Pat No A1", Answer::Yes);
  EditorOf(there).DeleteTest(between);
  EXPECT_THAT(Dump(database), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(BothSides, CarriedDetails, testing::Values(Side::Audiometry, Side::Vision),
                         [](const auto& side) {
                           return side.param == Side::Vision ? "Vision" : "Audiometry";
                         });

}  // namespace
}  // namespace selvanix::mirelton
