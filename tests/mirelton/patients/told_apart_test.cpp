#include <QScrollBar>

#include "mirelton/audiometry/audiogram_report.h"
#include "mirelton/audiometry/recat_all.h"
#include "mirelton/audiometry/ten_db_shift.h"
#include "mirelton/audiometry/ui/audiograms_page.h"
#include "mirelton/exchange/harnock_import.h"
#include "mirelton/exchange/line_import_samples.h"
#include "mirelton/exchange/old_version_import.h"
#include "mirelton/exchange/rb470/export_buffer.h"
#include "mirelton/exchange/rb470/record_store.h"
#include "mirelton/exchange/rb470/sample_line.h"
#include "mirelton/exchange/register_csv.h"
#include "mirelton/patients/details_columns.h"
#include "mirelton/patients/record_browser.h"
#include "mirelton/patients/register_criteria.h"
#include "mirelton/patients/renumbering.h"
#include "mirelton/vision/vision_file.h"
#include "mirelton/vision/vision_report.h"
#include "platform/text_files.h"
#include "support/mirelton/practice.h"
#include "support/widget_driver.h"

namespace selvanix::mirelton {
namespace {

using testing::ElementsAre;

constexpr auto kUntold = "The tests of patient A1 on 01/03/2010 at 09:00:00 cannot be told apart";

// A line of a short register file, of a test taken at 09:00:00 with every threshold at 10 dB; or of a vision
// file, with every result at 0.
QString RegisterLine(const QString& patNo, const QString& date, Side side = Side::Audiometry) {
  const bool audiometry = side == Side::Audiometry;
  QStringList details(audiometry ? 33 : 31);
  details[0] = patNo;
  details[1] = "Surname" + patNo;
  details[3] = date;
  details[4] = "09:00:00";
  return (details + QStringList(audiometry ? 18 : 40, audiometry ? "10" : "0")).join(',') + ',';
}

// A1 has two audiograms of one moment between two others, and the left ear's row of the first of the two is
// missing, as in a damaged file. B2 has an audiogram of the same moment.
class TwinWithoutARow : public Practice {
 protected:
  void SetUp() override {
    AddAudiogram("A1", "01/03/2009", 30);
    first_ = AddAudiogram("A1", "01/03/2010", 10, [](AudiogramEditor& job) {
      job.Results().answers[0] = {AnswerCode::Yes, {}};
    });
    second_ = AddAudiogram("A1", "01/03/2010", 20, [](AudiogramEditor& job) {
      job.Results().answers[1] = {AnswerCode::No, {}};
    });
    latest_ = AddAudiogram("A1", "01/03/2011", 40);
    AddAudiogram("B2", "01/03/2010", 50);
    RemoveFirstRow("TestResultsLeft", "A1");
    before_ = Dump(database);
  }

  // Of the patient's tests of 01/03/2010.
  void RemoveFirstRow(const QString& table, const QString& patNo) {
    database.Execute(QString("DELETE FROM %1 WHERE rowid = (SELECT MIN(rowid) FROM %1 WHERE PatNo = ? AND "
                             "TestDate = '2010-03-01')")
                         .arg(table),
                     patNo);
  }

  AudiogramEditor editor{services, settings, Driver::User};
  TestKey first_;
  TestKey second_;
  TestKey latest_;
  QStringList before_;
};

TEST_F(TwinWithoutARow, ShowsNeitherTwinWithTheOthersRowsAndTheOtherTestsWhole) {
  RecordBrowser browser(services, editor);
  const ChartResources resources;
  const AudiogramsPage page(editor, browser, settings.chart, resources);
  browser.ShowRegister(RegisterQuery());
  browser.ShowPatient("A1");
  EXPECT_EQ(editor.Key(), latest_);
  EXPECT_EQ(editor.Results().thresholds[Ear::Left][Frequency::Hz1000], "40");
  EXPECT_EQ(editor.Previous().moment, second_.moment);
  EXPECT_EQ(editor.Previous().thresholds, ThresholdTexts());

  for (const int position : {1, 2}) {
    prompts.Expect(kUntold);
    browser.ShowResult(position);
    EXPECT_THAT(prompts.LastMessage().text, HasText("Delete a Record on one of them removes every test"));
    EXPECT_THAT(prompts.LastMessage().text, HasText("Error No: 4001 (updatedetailsdisplay:954)"));
    EXPECT_EQ(browser.ShownTest(), position == 1 ? second_ : first_);
    EXPECT_EQ(editor.Key(), std::nullopt);
    EXPECT_EQ(editor.Results().thresholds, ThresholdTexts());
    EXPECT_EQ(editor.Results().answers, Answers());
    // The scroll bar still counts the patient's tests, and leads on from the one that could not be shown.
    EXPECT_EQ(TextOf(page, "LabelRecNo(0)") + " of " + TextOf(page, "LabelRecNo(1)"),
              QString("%1 of 4").arg(4 - position));
    const auto* scrollBar = Find<QScrollBar>(page, "VScrollResults");
    EXPECT_EQ(scrollBar->maximum(), 3);
    EXPECT_EQ(scrollBar->value(), position);
  }
  browser.ShowResult(3);
  EXPECT_EQ(editor.Results().thresholds[Ear::Right][Frequency::Hz125], "30");
  EXPECT_EQ(Dump(database), before_);
}

// The register is read again after every job and every change, and comes back to the test that it showed.
// The user has been told of it once; going to it again tells again.
TEST_F(TwinWithoutARow, TellsOfTheShownTestOnceWhileItStaysShown) {
  database.Execute(
      "INSERT INTO TestResultsRight SELECT * FROM TestResultsRight WHERE PatNo = 'A1' AND TestDate = "
      "'2011-03-01'");
  constexpr auto kUntoldLatest = "The tests of patient A1 on 01/03/2011 at 09:00:00 cannot be told apart";
  RecordBrowser browser(services, editor);
  prompts.Expect(kUntoldLatest);
  browser.ShowRegister(RegisterQuery());
  EXPECT_EQ(browser.ShownTest(), latest_);

  const QString path = folder.File("register.csv");
  WriteLines(path, {"[MLT/5 Format]", "", RegisterLine("C3", "01/03/2008")});
  EXPECT_TRUE(ImportFile(services, settings, path));
  EXPECT_THAT(Rows("PatNo", "TestDetails WHERE DateofTest = '2008-03-01'"), ElementsAre("C3"));
  prompts.Expect(kUntoldLatest);
  EXPECT_TRUE(RecatAll(services, settings));
  EXPECT_THAT(prompts.LastMessage().text, HasText(" (recatall:954)"));
  browser.Refresh();
  EXPECT_EQ(browser.ShownTest(), latest_);

  // Nor does the user's own work on another patient, a register shown anew, a new test refused at once, as
  // Save would refuse it, or a new patient cancelled.
  const TestKey other{"B2", first_.moment, 0};
  editor.BeginEdit(other);
  editor.Results().thresholds[Ear::Left].fill("55");
  ASSERT_TRUE(editor.Save());
  prompts.Expect("you want to delete this", Answer::Yes);
  EXPECT_TRUE(editor.DeleteTest(other));
  browser.ShowRegister();
  EXPECT_EQ(browser.ShownTest(), latest_);
  EXPECT_THAT([&] { editor.BeginNewTest(latest_); }, FailsWith(ErrorNumber::TestRowsMismatched));
  EXPECT_FALSE(editor.IsEditing());
  editor.BeginNewPatient();
  editor.Cancel();

  prompts.Expect(kUntold);
  browser.ShowResult(1);
  prompts.Expect(kUntoldLatest);
  browser.ShowResult(0);
}

// Whatever reads all the tests waits, and says so, until the tests of every moment can be told apart again.
// A row stored twice is no test more.
TEST_F(TwinWithoutARow, RecategorisesOnceTheLastTwinsHaveGone) {
  database.Execute(
      "INSERT INTO TestResultsRight SELECT * FROM TestResultsRight WHERE PatNo = 'A1' AND TestDate IN "
      "('2010-03-01', '2011-03-01')");
  database.Execute("UPDATE TestDetails SET Categorisation = 'stale'");
  prompts.Expect("The 2 tests of patient A1 on 01/03/2010 at 09:00:00 cannot be told apart", Answer::Yes);
  prompts.Expect(
      "The tests of patient A1 on 01/03/2011 at 09:00:00 cannot be told apart, because a part of "
      "one of them is missing or stored twice. The categories of the other tests have not been "
      "changed.");
  EXPECT_TRUE(editor.DeleteTest(first_));
  // Nothing is written into the tests of 01/03/2011 either, not even the date of the test before them.
  EXPECT_THAT(Rows("DateofTest, PreviousTest, Categorisation", "TestDetails WHERE PatNo = 'A1'"),
              ElementsAre("2009-03-01||stale", "2011-03-01|2010-03-01|stale"));
  EXPECT_THAT(ReadLines(folder.File("err.log")).join('\n'),
              HasText("The categories of the other tests have not been changed. Delete a Record"));

  prompts.Expect("delete this Audiogram: Pat No A1 on 01/03/2011 09:00:00 ?", Answer::Yes);
  EXPECT_TRUE(editor.DeleteTest(latest_));
  EXPECT_THAT(Rows("TestDate", "TestResultsRight WHERE PatNo = 'A1'"), ElementsAre("2009-03-01"));
  EXPECT_THAT(Rows("DateofTest, Categorisation", "TestDetails WHERE PatNo = 'A1'"),
              ElementsAre("2009-03-01|HSE:  3B 4-no data "));
  EXPECT_THAT(Rows("DateofTest", "PatDetails WHERE PatNo = 'A1'"), ElementsAre("2009-03-01"));
}

// As a line whose date cannot be read is.
TEST_F(TwinWithoutARow, LeavesOutAnImportedLineOfThePatientAndCountsIt) {
  const QString path = folder.File("register.csv");
  WriteLines(path, {"[MLT/5 Format]", "", RegisterLine("A1", "01/03/2012"), RegisterLine("B2", "01/03/2012"),
                    RegisterLine("C3", "31/02/2012"), RegisterLine("C3", "01/03/2012")});
  const QStringList patient = Dump(database, "A1");
  prompts.Expect("2 lines were not imported");
  EXPECT_TRUE(ImportFile(services, settings, path));
  EXPECT_EQ(Dump(database, "A1"), patient);
  EXPECT_THAT(Rows("PatNo", "TestResultsLeft WHERE TestDate = '2012-03-01'"), ElementsAre("B2", "C3"));
  EXPECT_THAT(ReadLines(folder.File("err.log")).join('\n'),
              HasText(QString("File Import: A1 01/03/2012 09:00:00: ") + kUntold));
}

// The files of other programs and the RB470's records end at a record of the patient, with the way out, and
// keep the records before it.
TEST_F(TwinWithoutARow, EndsTheImportsOfOtherProgramsAtARecordOfThePatient) {
  const QString path = folder.File("import.txt");
  const auto importLines = [&](LineImport&& lines) {
    return lines.ImportFile(path, [](int /*linesRead*/) { return true; });
  };
  ReceivedLines received;
  for (const QByteArray patNo : {"B2", "A1", "C3"})
    received.lines << SampleLine{patNo, "Surname" + patNo}.Bytes();
  const std::pair<const char*, std::function<void()>> jobs[] = {
      {"3.1",
       [&] {
         WriteLines(path, {"[MLT/3.1 Format]", OldLine("B2", "SurnameB2"), OldLine("A1", "SurnameA1"),
                           OldLine("C3", "SurnameC3")});
         importLines(OldVersionImport(services, settings, false));
       }},
      {"Harnock",
       [&] {
         WriteLines(path,
                    {HarnockLine({{2, "B2"}, {4, "SurnameB2"}}), HarnockLine({{2, "A1"}, {4, "SurnameA1"}}),
                     HarnockLine({{2, "C3"}, {4, "SurnameC3"}})});
         importLines(HarnockImport(services, settings));
       }},
      {"RB470",
       [&] {
         Install(SourceFolder("data"), folder);
         StoreImportDataInDatabase(services, settings, received, {});
       }},
  };
  for (const auto& [name, run] : jobs) {
    SCOPED_TRACE(name);
    const QStringList patient = Dump(database, "A1");
    const int before = Rows("COUNT(*)", "TestDetails WHERE PatNo = 'B2'").first().toInt();
    prompts.Expect(kUntold);
    run();
    EXPECT_EQ(Dump(database, "A1"), patient);
    EXPECT_THAT(Rows("COUNT(*)", "TestDetails WHERE PatNo = 'B2'"), ElementsAre(QString::number(before + 1)));
    EXPECT_THAT(Rows("COUNT(*)", "PatDetails WHERE PatNo = 'C3'"), ElementsAre("0"));
  }
}

TEST_F(TwinWithoutARow, LeavesTheTwinsToRecategorisingAndGoesOn) {
  database.Execute("UPDATE TestDetails SET Categorisation = 'stale'");
  const QStringList patient = Dump(database, "A1");
  prompts.Expect(kUntold);
  EXPECT_TRUE(RecatAll(services, settings));
  EXPECT_THAT(prompts.LastMessage().text, HasText(" (recatall:954)"));
  EXPECT_EQ(Dump(database, "A1"), patient);
  EXPECT_THAT(Rows("Categorisation", "TestDetails WHERE PatNo = 'B2'"), ElementsAre("HSE:  3B 4-no data "));
}

// Both move whole, as they are, and nothing of another patient's.
TEST_F(TwinWithoutARow, RenumbersAndDeletesThePatientWhole) {
  const QStringList other = Dump(database, "B2");
  QStringList renumbered = Dump(database, "A1");
  renumbered.replaceInStrings(": A1|", ": C3|");
  EXPECT_TRUE(ChangePatientNo(database, "A1", "C3"));
  EXPECT_EQ(Dump(database, "C3"), renumbered);
  EXPECT_EQ(Dump(database, "B2"), other);

  prompts.Expect("ALL the data for Pat No:  C3?", Answer::Yes);
  EXPECT_TRUE(editor.DeletePatient("C3"));
  EXPECT_EQ(Dump(database), other);
}

// A rereading of the register passes through its first row on the way back to the patient shown, and a job's
// end lands on a test the user was told of before they moved away: neither tells of it again.
TEST_F(TwinWithoutARow, TellsOnlyOfTheTestAReadingEndsOnAndOnlyOnce) {
  database.Execute("UPDATE PatDetails SET DateofTest = '2012-03-01' WHERE PatNo = 'B2'");
  database.Execute("UPDATE TestDetails SET DateofTest = '2012-03-01' WHERE PatNo = 'B2'");
  database.Execute(
      "INSERT INTO TestResultsRight SELECT * FROM TestResultsRight WHERE PatNo = 'A1' AND TestDate = "
      "'2011-03-01'");
  database.Execute("UPDATE PatDetails SET DateofTest = '2013-03-01' WHERE PatNo = 'A1'");
  database.Execute(
      "UPDATE TestDetails SET DateofTest = '2013-03-01' WHERE PatNo = 'A1' AND DateofTest = "
      "'2011-03-01'");
  for (const char* table : {"TestResultsLeft", "TestResultsRight", "TestQuestions"}) {
    database.Execute(QString("UPDATE %1 SET TestDate = '2013-03-01' WHERE PatNo = 'A1' AND TestDate = "
                             "'2011-03-01'")
                         .arg(table));
  }
  constexpr auto kUntoldLatest = "The tests of patient A1 on 01/03/2013 at 09:00:00 cannot be told apart";
  RecordBrowser browser(services, editor);
  prompts.Expect(kUntoldLatest);
  browser.ShowRegister(RegisterQuery());
  ASSERT_TRUE(browser.ShowPatient("B2"));
  browser.Refresh();
  EXPECT_EQ(browser.ShownTest()->patNo, "B2");

  const QString path = folder.File("register.csv");
  WriteLines(path, {"[MLT/5 Format]", "", RegisterLine("C3", "01/03/2008")});
  EXPECT_TRUE(ImportFile(services, settings, path));
  EXPECT_EQ(browser.ShownTest()->patNo, "A1");

  ASSERT_TRUE(browser.ShowPatient("B2"));
  prompts.Expect(kUntoldLatest);
  ASSERT_TRUE(browser.ShowPatient("A1"));
}

// A deletion of the latest test that ended before it reached PatDetails. A patient whose other tests are
// whole is then not listed, as any whose latest names no test; one whose twins cannot be told apart is listed
// at their newest rows, for nothing else would reach them.
TEST_F(TwinWithoutARow, ListsAPatientWhoseLatestHasGoneOnlyWhileTheirTwinsWait) {
  for (const char* table : {"TestDetails", "TestResultsLeft", "TestResultsRight", "TestQuestions"}) {
    const QString date = table == std::string_view("TestDetails") ? "DateofTest" : "TestDate";
    database.Execute(QString("DELETE FROM %1 WHERE PatNo = 'A1' AND %2 = '2011-03-01'").arg(table, date));
  }
  database.Execute("UPDATE PatDetails SET DateofTest = '2012-03-01' WHERE PatNo = 'B2'");
  RecordBrowser browser(services, editor);
  prompts.Expect(kUntold);
  browser.ShowRegister();
  EXPECT_EQ(browser.GetRegister().RecordCount(), 1);
  EXPECT_EQ(browser.GetRegister().PatientCount(), 2);
  EXPECT_EQ(browser.GetRegister().FindPatient("B2"), std::nullopt);
  EXPECT_EQ(browser.ShownTest(), second_);

  prompts.Expect("The 2 tests of patient A1 on 01/03/2010 at 09:00:00", Answer::Yes);
  EXPECT_TRUE(editor.DeleteTest(*browser.ShownTest()));
  EXPECT_THAT(Rows("DateofTest", "TestDetails WHERE PatNo = 'A1'"), ElementsAre("2009-03-01"));
}

// Damage to either side's tests, which both sides must find their way out of alike.
Side SideOf(Side side) { return side; }

template <typename Param>
class OnEitherSide : public Practice, public testing::WithParamInterface<Param> {
 protected:
  Side Damaged() const { return SideOf(this->GetParam()); }

  TestKey AddTest(Side side, const QString& patNo, const QString& date) {
    return side == Side::Audiometry ? AddAudiogram(patNo, date) : AddVisionTest(services, patNo, date);
  }

  // Every row of the side's details table at the date.
  void RemoveDetails(const QString& patNo, const QString& date) {
    database.Execute("DELETE FROM " + TablesOf(Damaged()).details + " WHERE PatNo = ? AND DateofTest = ?",
                     patNo, date);
  }

  // Every table of the side, at the date.
  QStringList RowsAt(const QString& patNo, const QString& date) {
    QStringList counts;
    for (const QString& table : TablesOf(Damaged()).results + QStringList{TablesOf(Damaged()).details}) {
      const QString field = table == TablesOf(Damaged()).details ? "DateofTest" : "TestDate";
      counts << Rows("COUNT(*)",
                     QString("%1 WHERE PatNo = '%2' AND %3 = '%4'").arg(table, patNo, field, date));
    }
    return counts;
  }

  RecordEditor& Editor() {
    return Damaged() == Side::Audiometry ? static_cast<RecordEditor&>(audiogram_) : vision_;
  }

  AudiogramEditor audiogram_{services, settings, Driver::User};
  VisionEditor vision_{services, Driver::User};
};

using DamagedSide = OnEitherSide<Side>;

// The other side's tests that have lost their details are tests still: neither the last test of this side nor
// Delete a Patient here takes them, nor the patient.
TEST_P(DamagedSide, KeepsTheOtherSidesRowsWithoutDetails) {
  const Side other = OtherSide(Damaged());
  for (const QString patNo : {"A1", "A2"}) {
    const bool wholePatient = patNo == "A2";
    SCOPED_TRACE(wholePatient ? "Delete a Patient" : "Delete a Record");
    AddTest(Damaged(), patNo, "01/03/2010");
    AddTest(Damaged(), patNo, "01/03/2010");
    RemoveDetails(patNo, "2010-03-01");
    const TestKey own = AddTest(other, patNo, "01/03/2011");
    const QStringList damaged = RowsAt(patNo, "2010-03-01");
    RecordEditor& editor = Damaged() == Side::Audiometry ? static_cast<RecordEditor&>(vision_) : audiogram_;
    if (wholePatient) {
      prompts.Expect("ALL the data for Pat No:  A2", Answer::Yes);
      prompts.Expect(Damaged() == Side::Audiometry ? "Audiograms exist for this Patient"
                                                   : "Vision Tests exist for this Patient");
      EXPECT_TRUE(editor.DeletePatient(patNo));
    } else {
      prompts.Expect("you want to delete this", Answer::Yes);
      EXPECT_TRUE(editor.DeleteTest(own));
    }
    EXPECT_EQ(RowsAt(patNo, "2010-03-01"), damaged);
    EXPECT_THAT(Rows("COUNT(*)", "PatDetails WHERE PatNo = '" + patNo + "'"), ElementsAre("1"));
  }
}

// A test of the other side saved later that day gives its employment to the newest row of details of that
// day, and to none where that row's test cannot be told apart, not to an earlier test of the day in its
// place. The test of 10:00 there has lost its details, which leaves that of 09:00 the newest, or holds them
// twice.
TEST_P(DamagedSide, GivesTheSameDaysDetailsToTheNewestOfTheDayWhereItCanBeToldApart) {
  const struct {
    const char* patNo;
    const char* damage;
    std::vector<const char*> companies;
  } kCases[] = {
      {"A1", "DELETE FROM %1 WHERE TimeofTest = '10:00:00'", {"NewCo"}},
      {"A2", "INSERT INTO %1 SELECT * FROM %1 WHERE TimeofTest = '10:00:00'", {"OldCo", "OldCo", "OldCo"}},
  };
  for (const auto& [patNo, damage, companies] : kCases) {
    SCOPED_TRACE(damage);
    const auto addAt = [&](Side side, const QString& time, const QString& company) {
      const auto fill = [&](RecordEditor& editor) {
        editor.Details()[Field::TestTime] = time;
        editor.Details()[Field::Company] = company;
      };
      if (side == Side::Audiometry) return AddAudiogram(patNo, "01/03/2010", 10, fill);
      return AddVisionTest(services, patNo, "01/03/2010", fill);
    };
    const QString details = TablesOf(Damaged()).details;
    addAt(Damaged(), "09:00:00", "OldCo");
    addAt(Damaged(), "10:00:00", "OldCo");
    database.Execute(QString(damage).arg(details));
    addAt(OtherSide(Damaged()), "11:00:00", "NewCo");
    EXPECT_THAT(Rows("Company", details + " WHERE PatNo = '" + patNo + "' ORDER BY rowid"),
                testing::ElementsAreArray(companies));
  }
}

// What stands at 01/03/2010 after whole tests were stored there and each table was then left with a number
// of rows there. The tests listed there are as many as most of the tables agree on, the larger count on a
// tie, which the vision side, with two tables, meets more often. What else follows of it is the same on both
// sides.
struct Shape {
  const char* name;
  int stored;
  // The rows left of the details table, of the first table of results, and of the others (the audiogram's
  // right ear and answers; the vision side has none).
  int details;
  int firstResults;
  int otherResults;
  int listed;
  int listedOnVision;
  // A lone test that can be told apart, whatever it lacks.
  bool isShown = false;
  // A lone test whose rows of results are read as its own, as those of one that is shown are, though it
  // cannot be told apart: the test after it shows them beside its own.
  bool hasItsResults = false;
  // The patient's other tests are written only once the damage has gone.
  bool keepsOthersUnwritten = false;
  // The rows there hold no time.
  bool untimed = false;
  // The latest test that PatDetails names of a patient whose only tests stand there has gone whole, as when
  // the last of a deletion of its rows did not reach PatDetails.
  bool namesAGoneLatest = false;
};

constexpr Shape kTwinsOneLostItsDetails{.name = "TwinsOneLostItsDetails",
                                        .stored = 2,
                                        .details = 1,
                                        .firstResults = 2,
                                        .otherResults = 2,
                                        .listed = 2,
                                        .listedOnVision = 2,
                                        .keepsOthersUnwritten = true};
constexpr Shape kTwinsLostTheirDetails{.name = "TwinsLostTheirDetails",
                                       .stored = 2,
                                       .details = 0,
                                       .firstResults = 2,
                                       .otherResults = 2,
                                       .listed = 2,
                                       .listedOnVision = 2,
                                       .keepsOthersUnwritten = true};

// A shape of the same rows, named for the one thing more that is wrong beside them.
constexpr Shape Variant(Shape shape, const char* name, bool Shape::*also) {
  shape.name = name;
  shape.*also = true;
  return shape;
}

constexpr Shape kShapes[] = {
    {.name = "TwinsOneLostAResultRow",
     .stored = 2,
     .details = 2,
     .firstResults = 1,
     .otherResults = 2,
     .listed = 2,
     .listedOnVision = 2,
     .keepsOthersUnwritten = true},
    kTwinsOneLostItsDetails,
    kTwinsLostTheirDetails,
    Variant(kTwinsLostTheirDetails, "TwinsLostTheirDetailsBeneathAGoneLatest", &Shape::namesAGoneLatest),
    Variant(kTwinsOneLostItsDetails, "UntimedTwinsOneLostItsDetails", &Shape::untimed),
    {.name = "LoneTestLostItsDetails",
     .stored = 1,
     .details = 0,
     .firstResults = 1,
     .otherResults = 1,
     .listed = 1,
     .listedOnVision = 1,
     .hasItsResults = true},
    {.name = "LoneTestLostAResultRow",
     .stored = 1,
     .details = 1,
     .firstResults = 0,
     .otherResults = 1,
     .listed = 1,
     .listedOnVision = 1,
     .isShown = true},
    {.name = "LoneTestLostItsResults",
     .stored = 1,
     .details = 1,
     .firstResults = 0,
     .otherResults = 0,
     .listed = 1,
     .listedOnVision = 1,
     .isShown = true},
    {.name = "DetailsTwiceResultsLost",
     .stored = 1,
     .details = 2,
     .firstResults = 0,
     .otherResults = 0,
     .listed = 2,
     .listedOnVision = 2,
     .keepsOthersUnwritten = true},
    {.name = "DetailsTwice",
     .stored = 1,
     .details = 2,
     .firstResults = 1,
     .otherResults = 1,
     .listed = 1,
     .listedOnVision = 2,
     .keepsOthersUnwritten = true},
    {.name = "ResultRowTwice",
     .stored = 1,
     .details = 1,
     .firstResults = 2,
     .otherResults = 1,
     .listed = 1,
     .listedOnVision = 2,
     .keepsOthersUnwritten = true},
    {.name = "ResultRowTwiceAloneAtItsMoment",
     .stored = 1,
     .details = 0,
     .firstResults = 2,
     .otherResults = 0,
     .listed = 2,
     .listedOnVision = 2,
     .keepsOthersUnwritten = true},
    {.name = "LoneStrayResultRow",
     .stored = 1,
     .details = 0,
     .firstResults = 1,
     .otherResults = 0,
     .listed = 1,
     .listedOnVision = 1,
     .hasItsResults = true},
};

std::vector<std::tuple<Side, Shape>> ShapesOn(Side side) {
  std::vector<std::tuple<Side, Shape>> params;
  for (const Shape& shape : kShapes) params.emplace_back(side, shape);
  return params;
}

// Each shape on each side where it is one of its own: the vision side, without other results, meets a shape
// that differs from an earlier one only there as that one again.
std::vector<std::tuple<Side, Shape>> ShapesOnEitherSide() {
  std::vector<std::tuple<Side, Shape>> params = ShapesOn(Side::Audiometry);
  const auto onVision = [](const Shape& shape) {
    return std::tuple(shape.stored, shape.details, shape.firstResults, shape.untimed, shape.namesAGoneLatest);
  };
  for (auto shape = std::begin(kShapes); shape != std::end(kShapes); ++shape) {
    const bool seen = std::any_of(std::begin(kShapes), shape, [&](const Shape& earlier) {
      return onVision(earlier) == onVision(*shape);
    });
    if (!seen) params.emplace_back(Side::Vision, *shape);
  }
  return params;
}

Side SideOf(const std::tuple<Side, Shape>& param) { return std::get<0>(param); }

class DamagedMoment : public OnEitherSide<std::tuple<Side, Shape>> {
 protected:
  const Shape& Damage() const { return std::get<1>(GetParam()); }
  int Listed() const { return Damaged() == Side::Audiometry ? Damage().listed : Damage().listedOnVision; }

  // Leaves as many of the patient's rows of each table at 01/03/2010 as the shape says, taking the first
  // stored or copying the last.
  void DamageMoment(const QString& patNo) {
    const SideTables& tables = TablesOf(Damaged());
    for (const QString& table : QStringList{tables.details} + tables.results) {
      const int wanted = table == tables.details           ? Damage().details
                         : table == tables.results.first() ? Damage().firstResults
                                                           : Damage().otherResults;
      const QString rows = QString("FROM %1 WHERE PatNo = '%2' AND %3 = '2010-03-01'")
                               .arg(table, patNo, table == tables.details ? "DateofTest" : "TestDate");
      for (int held = Damage().stored; held < wanted; ++held) {
        database.Execute(QString("INSERT INTO %1 SELECT * %2 ORDER BY rowid DESC LIMIT 1").arg(table, rows));
      }
      database.Execute(
          QString("DELETE FROM %1 WHERE rowid IN (SELECT rowid %2 ORDER BY rowid LIMIT ?)").arg(table, rows),
          std::max(Damage().stored - wanted, 0));
      if (Damage().untimed) {
        database.Execute(QString("UPDATE %1 SET %2 = NULL WHERE rowid IN (SELECT rowid %3)")
                             .arg(table, table == tables.details ? "TimeofTest" : "TestTime", rows));
      }
    }
    if (Damage().untimed) {
      database.Execute(QString("UPDATE PatDetails SET %1 = NULL WHERE PatNo = ? AND %2 = '2010-03-01'")
                           .arg(tables.latestTime, tables.latestDate),
                       patNo);
    }
  }

  void ExpectRefusedIf(bool refused, const std::function<bool()>& operation) {
    const QStringList before = Dump(database);
    if (refused) {
      EXPECT_THAT(operation, FailsWith(ErrorNumber::TestRowsMismatched));
      EXPECT_EQ(Dump(database), before);
    } else {
      EXPECT_TRUE(operation());
    }
  }

  bool AddsTest(const QString& date) {
    AddTest(Damaged(), "A1", date);
    return true;
  }

  // A1 has whole tests before and after the moment to be damaged, which is A2's only one. A4 has a whole
  // test before it, and a test of the other side. B3 has a whole test there, B6 an older one, and C5 only
  // one of the other side.
  TestKey AddPatients() {
    for (const QString patNo : {"A1", "A4"}) AddTest(Damaged(), patNo, "01/03/2009");
    for (const QString patNo : {"A1", "A2", "A4"}) {
      for (int twin = 0; twin < Damage().stored; ++twin) AddTest(Damaged(), patNo, "01/03/2010");
    }
    const TestKey latest = AddTest(Damaged(), "A1", "01/03/2011");
    AddTest(Damaged(), "B3", "01/03/2010");
    AddTest(Damaged(), "B6", "01/03/2008");
    for (const QString patNo : {"A4", "C5"}) AddTest(OtherSide(Damaged()), patNo, "01/03/2011");
    return latest;
  }

  // The moment of A1, A2 and A4 as the shape says; the other side's program left A4's latest of this side
  // unnamed, and a shape may have A2's latest named where nothing stands.
  void DamagePatients() {
    for (const QString patNo : {"A1", "A2", "A4"}) DamageMoment(patNo);
    database.Execute(QString("UPDATE PatDetails SET %1 = NULL, %2 = NULL WHERE PatNo = 'A4'")
                         .arg(TablesOf(Damaged()).latestDate, TablesOf(Damaged()).latestTime));
    if (Damage().namesAGoneLatest) {
      database.Execute(QString("UPDATE PatDetails SET %1 = '2012-03-01' WHERE PatNo = 'A2'")
                           .arg(TablesOf(Damaged()).latestDate));
    }
  }

  // The side's register file of the register, read back.
  QStringList Export(const RegisterQuery& query) {
    Register rows(database, Damaged());
    rows.SetQuery(query);
    const QString path = folder.File("export.csv");
    EXPECT_TRUE(Damaged() == Side::Audiometry ? ExportRegisterAsCSV(services, rows, RegisterForm::Full, path)
                                              : ExportVisionFile(services, rows, path));
    const QStringList lines = ReadLines(path);
    EXPECT_EQ(lines.size(), 2 + rows.RecordCount());
    return lines;
  }
};

TEST_P(DamagedMoment, EveryRoadCountsListsShowsWritesAndDeletesTheSame) {
  const QString untold = QString("The tests of patient %1 on 01/03/2010%2 cannot be told apart")
                             .arg("%1", Damage().untimed ? "" : " at 09:00:00");
  const auto told = [&](const TestKey& test) {
    if (test.moment.date == QDate(2010, 3, 1) && test.patNo != "B3" && !Damage().isShown)
      prompts.Expect(untold.arg(test.patNo));
  };
  const auto deleteAsked = [&](const QString& patNo, Answer answer) {
    prompts.Expect(Listed() > 1 ? QString("The %1 tests of patient %2").arg(Listed()).arg(patNo)
                                : QString("you want to delete this"),
                   answer);
  };
  const TestKey latest = AddPatients();
  DamagePatients();
  const QStringList other = Dump(database, "B3");
  RecordBrowser browser(services, Editor());

  // Each row of a register shows a test of its own moment, which the window lists among the patient's.
  for (const RegisterQuery& query : {RegisterQuery{.filter = {"patient.PatNo = ?", {"A2"}}}, RegisterQuery{},
                                     RegisterQuery{.latestOnly = false}}) {
    // Only the filtered register begins on a damaged test.
    if (query.IsFiltered()) told({"A2", {QDate(2010, 3, 1), {}}});
    browser.ShowRegister(query);
    QList<Moment> moments;
    for (int row = 0; row < browser.GetRegister().RecordCount(); ++row) {
      const RegisterRow shown = browser.GetRegister().RowAt(row);
      const TestKey& chosen = shown.key;
      moments << chosen.moment;
      // Find looks in what the row shows.
      EXPECT_EQ(
          browser.GetRegister().Find(SearchCondition(Column::LastTest, shown.cells[Column::LastTest]), row),
          row);
      if (row > 0) told(chosen);
      browser.MoveToRow(row);
      ASSERT_TRUE(browser.ShownTest());
      EXPECT_EQ(browser.ShownTest()->patNo, chosen.patNo);
      EXPECT_EQ(browser.ShownTest()->moment, chosen.moment);
      // A row without details, or with the only ones of its moment, shows the newest of its moment's tests.
      if (chosen.twin < 0) {
        EXPECT_EQ(browser.ResultIndex(), 0);
      }
      if (chosen.moment.date == QDate(2010, 3, 1) && chosen.patNo != "B3" && Damage().details == 1) {
        EXPECT_EQ(browser.ShownTest()->twin, Listed() - 1);
      }
    }
    EXPECT_TRUE(std::ranges::is_sorted(moments, std::greater()));
  }

  browser.ShowRegister();
  EXPECT_EQ(browser.GetRegister().RecordCount(), 5);
  EXPECT_EQ(browser.GetRegister().FindPatient("C5"), std::nullopt);
  ASSERT_TRUE(browser.ShowPatient("A1"));
  EXPECT_EQ(browser.ResultCount(), 2 + Listed());
  // Beside the latest test stands the newest of the moment, with the results that can be no other test's.
  if (Damaged() == Side::Audiometry) {
    const bool hasResults = Damage().isShown || Damage().hasItsResults;
    EXPECT_EQ(audiogram_.Previous().moment.date, QDate(2010, 3, 1));
    EXPECT_EQ(audiogram_.Previous().thresholds[Ear::Left][Frequency::Hz1000],
              hasResults && Damage().firstResults > 0 ? "10" : "");
    EXPECT_EQ(audiogram_.Previous().thresholds[Ear::Right][Frequency::Hz1000],
              hasResults && Damage().otherResults > 0 ? "10" : "");
  }
  told({"A1", {QDate(2010, 3, 1), {}}});
  browser.ShowResult(Listed());
  const TestKey damaged = *browser.ShownTest();
  EXPECT_EQ(damaged.moment.date, QDate(2010, 3, 1));
  EXPECT_EQ(Editor().Key(), Damage().isShown ? std::optional(damaged) : std::nullopt);

  // A new test starts from the one shown, whatever it lacks, unless Save would refuse it: then it is refused
  // at once, whichever test is shown, so that nothing is typed in vain.
  for (const TestKey& shown : {damaged, latest}) {
    if (Damage().keepsOthersUnwritten) {
      EXPECT_THAT([&] { Editor().BeginNewTest(shown); },
                  testing::Throws<Error>(testing::Property(&Error::Description, HasText(untold.arg("A1")))));
      EXPECT_FALSE(Editor().IsEditing());
    } else {
      Editor().BeginNewTest(shown);
      EXPECT_EQ(Editor().Mode(), EditMode::NewTest);
      Editor().Cancel();
    }
  }
  ExpectRefusedIf(!Damage().isShown, [&] {
    Editor().BeginEdit(damaged);
    return Editor().IsEditing();
  });
  if (Damage().isShown) Editor().Cancel();
  // Nor printed; the lone test that is shown lacks its results, and says so.
  EXPECT_THAT(
      [&] {
        const ChartResources charts;
        const QuestionTexts questions;
        const PickLists pickLists;
        std::ignore = Damaged() == Side::Audiometry
                          ? AudiogramReport(services, {settings, charts, questions, pickLists}, damaged)
                          : VisionReport(services, damaged);
      },
      FailsWith(Damage().isShown ? ErrorNumber::NoCurrentRecord : ErrorNumber::TestRowsMismatched));
  // Nor is its +10 dB category written, where it has details to hold one.
  if (Damaged() == Side::Audiometry && Damage().details > 0 && !Damage().isShown) {
    ExpectRefusedIf(true, [&] {
      UpdatePlus10Categorisation(services, damaged);
      return true;
    });
  }
  // Nor does the test after it take a +10 dB category from rows that cannot be said to be whose.
  if (Damaged() == Side::Audiometry) {
    database.Execute(
        "UPDATE TestDetails SET Categorisation = '+10:3kL ' WHERE PatNo = 'A1' AND DateofTest = "
        "'2010-03-01'");
    if (!Damage().isShown) prompts.Expect("The previous test does not have +10dB categorisation.");
    UpdatePlus10Categorisation(services, latest);
  }

  ExpectRefusedIf(true, [&] { return AddsTest("01/03/2010"); });
  // Which a lone test that lacks a row of results, told apart, is not said to be.
  EXPECT_THAT(
      [&] { AddsTest("01/03/2010"); },
      testing::Throws<Error>(testing::Property(
          &Error::Description, HasText(Damage().isShown ? "lacks a part of its results, and a test stored"
                                                        : "cannot be told apart"))));
  ExpectRefusedIf(Damage().keepsOthersUnwritten, [&] { return AddsTest("01/03/2012"); });
  // Nor an edit of another test, where a new one is refused.
  ExpectRefusedIf(Damage().keepsOthersUnwritten, [&] {
    Editor().BeginEdit(latest);
    return Editor().Save();
  });
  if (Editor().IsEditing()) Editor().Cancel();
  // Refused before the question, which an answer of Yes could not keep.
  if (!Damage().keepsOthersUnwritten) prompts.Expect("you want to delete this", Answer::No);
  ExpectRefusedIf(Damage().keepsOthersUnwritten, [&] { return !Editor().DeleteTest(latest); });
  prompts.Expect("ALL the data for Pat No:  A1?", Answer::No);
  ExpectRefusedIf(Damage().keepsOthersUnwritten, [&] { return !Editor().DeletePatient("A1"); });
  // A line of the moment is of a test stored there where one that can be told apart stands there, or the row
  // of results that a file's line names first, whatever else the moment holds; any other line is left out, as
  // is one of the date alone of untimed rows, which waits for them.
  {
    const QString path = folder.File("register.csv");
    const bool audiometry = Damaged() == Side::Audiometry;
    WriteLines(path, {audiometry ? "[MLT/5 Format]" : "[Vision/5 Format]", "",
                      RegisterLine("A1", "01/03/2010", Damaged())});
    const QStringList before = Dump(database);
    prompts.Expect(!Damage().untimed && (Damage().isShown || Damage().firstResults > 0)
                       ? "This record already exists in the database. Pat No:A1 Date of Test: 01/03/2010"
                       : "1 line was not imported");
    EXPECT_TRUE(audiometry ? ImportFile(services, settings, path) : ImportVisionFile(services, path));
    EXPECT_EQ(Dump(database), before);
    if (audiometry) {
      WriteLines(path, {"[MLT/5 Format]", "", RegisterLine("A1", "01/03/2013")});
      if (Damage().keepsOthersUnwritten) prompts.Expect("1 line was not imported");
      EXPECT_TRUE(ImportFile(services, settings, path));
      EXPECT_THAT(Rows("COUNT(*)", "TestDetails WHERE DateofTest = '2013-03-01'"),
                  ElementsAre(Damage().keepsOthersUnwritten ? "0" : "1"));
    }
  }

  // A test of the other side saved later that day gives its employment to this side's test of the day, but
  // not to rows that cannot be said to be whose.
  RecordEditor& sameDay = Damaged() == Side::Audiometry ? static_cast<RecordEditor&>(vision_) : audiogram_;
  sameDay.BeginNewTest("A1");
  sameDay.Details()[Field::TestDate] = "01/03/2010";
  sameDay.Details()[Field::TestTime] = "11:00:00";
  sameDay.Details()[Field::Company] = "NewCo";
  for (auto& ear : audiogram_.Results().thresholds) ear.fill("10");
  ASSERT_TRUE(sameDay.Save());
  EXPECT_EQ(Rows("Company", TablesOf(Damaged()).details + " WHERE PatNo = 'A1' AND DateofTest = '2010-03-01'")
                .contains("NewCo"),
            Damage().isShown);

  const QStringList before = Dump(database);
  deleteAsked("A1", Answer::No);
  EXPECT_FALSE(Editor().DeleteTest(damaged));
  EXPECT_EQ(Dump(database), before);
  // The audiograms that stay are recategorised.
  const bool recategorises = Damaged() == Side::Audiometry;
  if (recategorises) database.Execute("UPDATE TestDetails SET Categorisation = 'stale' WHERE PatNo = 'A1'");
  deleteAsked("A1", Answer::Yes);
  EXPECT_TRUE(Editor().DeleteTest(damaged));
  if (recategorises) {
    EXPECT_THAT(Rows("Categorisation", "TestDetails WHERE PatNo = 'A1'"),
                testing::Each(testing::Ne("stale")));
  }
  EXPECT_THAT(RowsAt("A1", "2010-03-01"), testing::Each("0"));
  EXPECT_THAT(RowsAt("A1", "2011-03-01"), testing::Each("1"));
  EXPECT_THAT(
      Rows("PreviousTest", TablesOf(Damaged()).details + " WHERE PatNo = 'A1' AND DateofTest = '2011-03-01'"),
      ElementsAre("2009-03-01"));
  EXPECT_EQ(Dump(database, "B3"), other);
  AddTest(Damaged(), "A1", "01/03/2010");
  EXPECT_THAT(RowsAt("A1", "2010-03-01"), testing::Each("1"));

  // A lone test that lacks a row of results is saved whole.
  if (Damage().isShown) {
    Editor().BeginEdit({"A2", damaged.moment});
    for (auto& ear : audiogram_.Results().thresholds) ear.fill("20");
    ASSERT_TRUE(Editor().Save());
    EXPECT_THAT(RowsAt("A2", "2010-03-01"), testing::Each("1"));
    AddTest(Damaged(), "A2", "01/03/2010");
    EXPECT_THAT(RowsAt("A2", "2010-03-01"), testing::Each("2"));
  }

  // The newest of A4's rows is listed, and Delete a Record reaches them; then the test before.
  told({"A4", damaged.moment});
  ASSERT_TRUE(browser.ShowPatient("A4"));
  EXPECT_EQ(browser.GetRegister().Current()->cells[Column::LastTest], "01/03/2010");
  EXPECT_EQ(browser.ResultCount(), 1 + Listed());
  deleteAsked("A4", Answer::Yes);
  EXPECT_TRUE(Editor().DeleteTest(*browser.ShownTest()));
  EXPECT_THAT(RowsAt("A4", "2010-03-01"), testing::Each("0"));
  browser.ShowRegister();
  ASSERT_TRUE(browser.ShowPatient("A4"));
  EXPECT_EQ(browser.ShownTest()->moment.date, QDate(2009, 3, 1));
}

// Every row of a register is written. Of a test that cannot be told apart, that is only what is the patient's
// and its moment, and the user is told once, at the end, of each such moment; a lone test that can be is
// written with what it has.
TEST_P(DamagedMoment, ExportsEveryRowAndNothingOfATestThatCannotBeToldApart) {
  AddPatients();
  QMap<QString, QStringList> whole;
  for (const QString& line : Export({}).mid(2)) whole.insert(line.section(',', 0, 0), line.split(','));
  DamagePatients();
  const QStringList patientColumns{"Pat No",        "Surname",  "Forenames", "Last Test", "Time of Test",
                                   "Date of Birth", "Sex",      "Address1",  "Address2",  "Address3",
                                   "Address4",      "Address5", "Address6"};
  const auto isPatients = [&](const QStringList& headings, qsizetype field) {
    return field < DetailsColumns(Damaged()).size() && patientColumns.contains(headings[field]);
  };
  const auto expectNothingOfTheTest = [&](const QStringList& fields, const QStringList& headings) {
    for (qsizetype field = 0; field < fields.size(); ++field) {
      if (!isPatients(headings, field)) {
        EXPECT_THAT(fields[field], testing::AnyOf("", "\"\"")) << field;
      }
    }
  };
  const QString untold =
      QString("patient %1 on 01/03/2010%2").arg("%1", Damage().untimed ? "" : " at 09:00:00");

  // The default register lists A2 and A4 at the damaged moment, whatever they lack there.
  if (!Damage().isShown) prompts.Expect("The tests of patient ");
  const QStringList lines = Export({});
  if (!Damage().isShown) {
    EXPECT_THAT(prompts.LastMessage().text,
                testing::AllOf(HasText(untold.arg("A2")), HasText(untold.arg("A4")),
                               testing::Not(HasText("A1")), testing::Not(HasText("B3"))));
  }
  const QStringList headings = lines[1].split(',');
  for (const QString& line : lines.mid(2)) {
    const QStringList fields = line.split(',');
    const QString patNo = fields.first();
    SCOPED_TRACE(patNo.toStdString());
    const QStringList& before = whole[patNo];
    if (patNo != "A2" && patNo != "A4") {
      EXPECT_EQ(fields, before);
    } else if (Damage().isShown) {
      const qsizetype detailsColumns = DetailsColumns(Damaged()).size();
      EXPECT_EQ(fields.first(detailsColumns), before.first(detailsColumns));
    } else {
      for (qsizetype field = 0; field < fields.size(); ++field) {
        // Untimed rows are written with the moment that they hold.
        if (isPatients(headings, field)) {
          const bool isTime = headings[field] == "Time of Test";
          EXPECT_EQ(fields[field], isTime && Damage().untimed ? "" : before[field]) << field;
        }
      }
      expectNothingOfTheTest(fields, headings);
    }
  }

  // A register of every test lists the damaged moment's rows of details, and names the moment once.
  const bool listsDamage = !Damage().isShown && Damage().details > 0;
  if (listsDamage) prompts.Expect("The tests of patient ");
  const QStringList everyTest = Export({.latestOnly = false});
  if (listsDamage) {
    EXPECT_EQ(prompts.LastMessage().text.count(untold.arg("A1")), 1);
  }
  for (const QString& line : everyTest.mid(2)) {
    const QStringList fields = line.split(',');
    if (fields[0] == "A1" && fields[3] == "01/03/2010" && !Damage().isShown)
      expectNothingOfTheTest(fields, headings);
  }
}

// The RB470 holds audiograms alone.
class DamagedAudiogramMoment : public DamagedMoment {};

// The RB470 is sent every test that the window lists, and as many as the export asks about. Of a test that
// cannot be told apart, that is only what is the patient's and its moment, and the user is told once of each
// such moment.
TEST_P(DamagedAudiogramMoment, SendsTheRb470EveryListedTestAndNothingOfATestThatCannotBeToldApart) {
  AddPatients();
  DamagePatients();
  using enum Rb470Field;
  const QList<Rb470Field> patientFields{CommandWord, FormatWord,  PatNo,    Surname,  Forename,
                                        Sex,         DateOfBirth, TestDate, TestTime, Address1,
                                        Address2,    Address3,    Address4, Address5, Address6};
  const QStringList damaged{"A1", "A2", "A4"};
  for (const RegisterQuery& query :
       {RegisterQuery{}, RegisterQuery{.filter = {"patient.PatNo = ?", {"A2"}}}}) {
    SCOPED_TRACE(query.IsFiltered() ? "filtered" : "every patient");
    Register tests(database, Side::Audiometry);
    tests.SetQuery(query);
    const ExportBuffer buffer = FillRB470ExportBuffer(database, tests, [](int /*count*/) {});
    EXPECT_EQ(buffer.records.size(), CountExportTests(database, tests));

    QMap<QString, int> records;
    for (const RB470Record& record : buffer.records) {
      ++records[record[PatNo]];
      if (!damaged.contains(record[PatNo]) || record[TestDate] != "01/03/2010" || Damage().isShown) continue;
      SCOPED_TRACE(record[PatNo].toStdString());
      EXPECT_EQ(record[TestTime], Damage().untimed ? "" : "09:00:00");
      for (const Rb470Field field : EnumValues<Rb470Field, kRb470FieldCount>()) {
        if (!patientFields.contains(field)) {
          EXPECT_THAT(record[field], testing::AnyOf("", "-"));
        }
      }
    }
    const QMap<QString, int> listed =
        query.IsFiltered()
            ? QMap<QString, int>{{"A2", 1}}
            : QMap<QString, int>{
                  {"A1", 2 + Listed()}, {"A2", Listed()}, {"A4", 1 + Listed()}, {"B3", 1}, {"B6", 1}};
    EXPECT_EQ(records, listed);

    QStringList untold;
    for (const TestKey& test : buffer.untold) untold << test.patNo + ' ' + test.moment.date.toString("yyyy");
    untold.sort();
    const QStringList expected =
        query.IsFiltered() ? QStringList{"A2 2010"} : QStringList{"A1 2010", "A2 2010", "A4 2010"};
    EXPECT_EQ(untold, Damage().isShown ? QStringList() : expected);
  }
}

INSTANTIATE_TEST_SUITE_P(BothSides, DamagedMoment, testing::ValuesIn(ShapesOnEitherSide()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) == Side::Audiometry ? "Audiometry"
                                                                                          : "Vision") +
                                  std::get<1>(info.param).name;
                         });

INSTANTIATE_TEST_SUITE_P(Audiometry, DamagedAudiogramMoment, testing::ValuesIn(ShapesOn(Side::Audiometry)),
                         [](const auto& info) { return std::string(std::get<1>(info.param).name); });

INSTANTIATE_TEST_SUITE_P(BothSides, DamagedSide, testing::Values(Side::Audiometry, Side::Vision),
                         [](const auto& info) {
                           return info.param == Side::Audiometry ? "Audiometry" : "Vision";
                         });
}  // namespace
}  // namespace selvanix::mirelton
