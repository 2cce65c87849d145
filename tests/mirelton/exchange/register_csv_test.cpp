/*
 * Checks the CSV export and import of the register against a practice database, mostly as a round
 * trip through the one file at `path`. Export runs a query on the audiometry side, writes the file
 * and returns its lines; Import writes given lines to it and loads them. The first line is the tag
 * of the form and the second the headings, so tests begin at the third. A box that a test foresees
 * is announced with prompts.Expect before the call that raises it, and what was stored is read
 * back with Rows or by another export.
 */
#include "mirelton/exchange/register_csv.h"

#include <algorithm>
#include <random>

#include "mirelton/core/schema.h"
#include "platform/dates.h"
#include "platform/text_files.h"
#include "support/mirelton/practice.h"

namespace selvanix::mirelton {
namespace {

using testing::ElementsAre;

constexpr auto kFullTag = "[MLT/5.2 Format]";
constexpr auto kShortTag = "[MLT/5 Format]";

// A line of the short form, with every threshold at 10 dB but the first.
QString ShortLine(const QString& patNo, const QString& surname, const QString& date,
                  const QString& first = "10", const QString& born = "01/01/1980") {
  return QString("%1,%2,Alex,%3,09:00,,%4,\"\",,,,,m,,,,,,,,MANUAL,,,,,,,,,,,,,%5,")
             .arg(patNo, surname, date, born, first) +
         QString("10,").repeated(17);
}

class RegisterCsv : public Practice {
 protected:
  // By default every test, oldest first.
  QStringList Export(RegisterForm form = RegisterForm::Full,
                     RegisterQuery query = {.latestOnly = false,
                                            .orderBy = "test.DateofTest, test.TimeofTest, patient.PatNo"}) {
    Register rows(database, Side::Audiometry);
    rows.SetQuery(std::move(query));
    EXPECT_TRUE(ExportRegisterAsCSV(services, rows, form, path));
    return ReadLines(path);
  }

  bool Import(const QStringList& lines) {
    WriteLines(path, lines);
    return ImportFile(services, settings, path);
  }

  void EmptyDatabase() {
    const QStringList tables = TableNames();
    for (auto table = tables.rbegin(); table != tables.rend(); ++table)
      database.Execute("DELETE FROM " + *table);
  }

  QString Log() { return ReadLines(folder.File("err.log")).join('\n'); }

  // Export and Import share this file, so an import overwrites what was last exported. The base
  // class is built before this member, so its folder is ready here.
  const QString path = folder.File("register.csv");
};

TEST_F(RegisterCsv, TheExampleComesBackAsItWasInWhateverOrderItsLinesCome) {
  // Lengths of service are counted up to the day of the import.
  clock.Advance(std::chrono::days(clock.Today().daysTo({2025, 12, 1})));
  const QStringList example = ReadLines(SourceFolder("examples").File("register.csv"));
  QStringList lines = example;
  std::mt19937 random(1);
  for (int round = 0; round < 6; ++round) {
    // Without this, every line after the first round would be reported as a test that is stored
    // already.
    EmptyDatabase();
    ASSERT_TRUE(Import(lines));
    const QStringList exported = Export();
    ASSERT_EQ(exported.size(), example.size());
    for (qsizetype i = 0; i < example.size(); ++i) ASSERT_EQ(exported[i], example[i]) << "round " << round;
    // The tag and the headings stay in front. The first round imports the example as it stands,
    // later ones a shuffled order that the fixed seed repeats from run to run. Export sorts by
    // date, time and patient number, which is why the result can be compared line by line.
    std::shuffle(lines.begin() + 2, lines.end(), random);
  }
}

// Each test of a file holds the measures that its category names, as the one exported did, whether the
// category was worked out again or not; 0 where a measure reports nothing.
TEST_F(RegisterCsv, AnImportedTestHoldsTheMeasuresOfItsCategory) {
  user.lcid = 1036;
  settings.categorisationSchemes = "MP42,PAM,IPA";
  AddAudiogram("A1", "01/03/2010", 40);
  AddAudiogram("A1", "01/03/2011", 50, [](AudiogramEditor& editor) {
    editor.Results().thresholds[Ear::Right][Frequency::Hz4000] = "";
  });
  AddAudiogram("B2", "01/03/2012", 10);
  const QString measures = "quote(MP42), quote(PAM), quote(IPA)";
  const QStringList stored = Rows(measures, "TestDetails ORDER BY PatNo, DateofTest");
  // In the second test the empty 4 kHz of the right ear leaves all three measures at 0. In the
  // third, at 10 dB, only MP42 reports nothing. The SQL function quote would show a missing value
  // as NULL, so it cannot pass for 0.0 here.
  EXPECT_THAT(stored, ElementsAre("40.0|40.0|40.0", "0.0|0.0|0.0", "0.0|10.0|10.0"));
  const QStringList exported = Export();
  EmptyDatabase();
  ASSERT_TRUE(Import(exported));
  EXPECT_EQ(Rows(measures, "TestDetails ORDER BY PatNo, DateofTest"), stored);
}

TEST_F(RegisterCsv, AnEarlierLineLeavesTheAddressOfLaterTestsAlone) {
  const auto at = [](const char* date, const char* street) {
    QStringList fields = ShortLine("1", "Ash", date).split(',');
    fields[27] = street;
    return fields.join(',');
  };
  // The 2017 line comes before the 2016 one. If the address of 2017 were merely taken from the
  // newest entry before it, storing "Away" for 2016 would change it too, so "Home" has to hold
  // again from 2017 on.
  ASSERT_TRUE(
      Import({kShortTag, "", at("1/1/2015", "Home"), at("1/1/2017", "Home"), at("1/1/2016", "Away")}));
  EXPECT_THAT(Export().mid(2), ElementsAre(HasText(",Home,"), HasText(",Away,"), HasText(",Home,")));
}

TEST_F(RegisterCsv, ExportKeepsEveryColumnInItsPlace) {
  AddAudiogram("1", "02/03/2015", 10, [](AudiogramEditor& editor) {
    // One text covers what would break a line: the comma puts the field in quotes, the double
    // quotes inside become single ones, and the line break becomes one space.
    editor.Details()[Field::Notes] = "Wax, \"left\"\r\nside, caf\u00e9";
    editor.Results().thresholds[Ear::Left][Frequency::Hz125] = "5";
    editor.Results().thresholds[Ear::Left][Frequency::Hz750] = "-5";
  });
  // The test keeps its details and its left ear but loses its address, its right ear and its
  // questions. Their columns must come out empty, without moving the ones behind them or dropping
  // the line.
  for (const char* table : {"AddressDetails", "TestResultsRight", "TestQuestions"}) {
    database.Execute(QString("DELETE FROM ") + table);
  }
  const QString details =
      "1,Surname1,Alex,02/03/2015,09:00:00,,01/01/1980,\"HSE:  1 4-no data \",-,-,-,-,Male,Nurse "
      "Patel,,-,,,-,"
      "n/a,-,-,,-,-,-,\"Wax, 'left' side, caf\u00e9\",,,,,,,10,10,10,10,10,10,10,10,10,,,,,,,,,,";
  // The full form is the short line with four more fields: 125 Hz and 750 Hz of the left ear, here
  // 5 and -5, then the same two of the right ear, empty because its row is gone.
  EXPECT_THAT(Export(), ElementsAre(kFullTag, HasText("8kHz,Q 1,"), details + "5,-5,,,"));
  const QStringList shortForm = Export(RegisterForm::Short);
  EXPECT_THAT(shortForm, ElementsAre(kShortTag, testing::_, details));
  // There are 33 columns before the thresholds and 18 thresholds. The headings have no comma after
  // the last name, unlike the lines of the tests.
  EXPECT_EQ(shortForm[1].split(',').size(), 51);
  // One byte a character, and every line ends with CR LF, the last one too.
  EXPECT_EQ(ReadFile(path), QByteArray("[MLT/5 Format]\r\n") + shortForm[1].toLatin1() + "\r\n" +
                                details.toLatin1() + "\r\n");
  EXPECT_TRUE(Export()[1].startsWith(shortForm[1] + ",Q 1,"));
}

TEST_F(RegisterCsv, AFailedExportKeepsTheOldFile) {
  prompts.Expect("No data available to export");
  // An export without rows tells the user but still succeeds, and leaves a file of just the tag
  // and the headings.
  EXPECT_EQ(Export().size(), 2);

  AddAudiogram("1", "02/03/2015");
  Register rows(database, Side::Audiometry);
  rows.SetPatientListQuery();
  // The query is set before the table goes, so the failure comes from the export itself, which
  // must not have touched the old file by then.
  database.Execute("DROP TABLE TestQuestions");
  WriteLines(path, {"old"});
  prompts.Expect(" (exportregisterascsv:954)");
  EXPECT_FALSE(ExportRegisterAsCSV(services, rows, RegisterForm::Full, path));
  EXPECT_THAT(ReadLines(path), ElementsAre("old"));
}

// A patient of the vision side alone whose audiogram tables hold a stray row is listed at its moment. Both
// forms write their line with the patient's columns and that moment alone, the others whole, and tell of it.
TEST_F(RegisterCsv, ExportsAVisionPatientWithAStrayAudiogramRowAndTellsOfIt) {
  AddAudiogram("1", "02/03/2015");
  AddVisionTest(services, "V2", "01/03/2016");
  // Only the left ear's table gets a row, so this moment has no details, right ear or questions to
  // go with it.
  database.Execute(
      "INSERT INTO TestResultsLeft (PatNo, TestDate, TestTime) VALUES ('V2', '2014-05-01', '10:00:00')");
  for (const RegisterForm form : {RegisterForm::Full, RegisterForm::Short}) {
    Register rows(database, Side::Audiometry);
    rows.SetPatientListQuery();
    prompts.Expect(
        "The tests of patient V2 on 01/05/2014 at 10:00:00 cannot be told apart, because a part of one of "
        "them is missing or stored twice. Their lines in the file give only the patient's own columns, the "
        "address, and the date and time of the test.");
    EXPECT_TRUE(ExportRegisterAsCSV(services, rows, form, path));
    EXPECT_EQ(prompts.LastMessage().title, "Export");
    // The full form has 125 Hz and 750 Hz for each ear on top of the 18 thresholds of the short
    // one.
    const int resultFields = form == RegisterForm::Full ? 22 : 18;
    // The damaged line still has every column: 13 up to the sex, 14 empty ones, six address lines
    // shown as "-", then the results, which makes 51 in the short form and 55 in the full one. Its
    // date is that of the stray row, not that of the vision test in 2016.
    EXPECT_THAT(ReadLines(path).mid(2),
                ElementsAre(HasText("1,Surname1,Alex,02/03/2015,09:00:00,,01/01/1980,\"HSE:"),
                            "V2,SurnameV2,Alex,01/05/2014,10:00:00,,01/01/1980,\"\",,,,,Male," +
                                QString(",").repeated(14) + QString("-,").repeated(6) +
                                QString(",").repeated(resultFields)));
  }
  EXPECT_THAT(Log(), HasText("The tests of patient V2 on 01/05/2014 at 10:00:00 cannot be told apart"));
}

// One box, however many there are, naming no more of them than can be read.
TEST_F(RegisterCsv, NamesTheFirstTenDamagedMomentsAndCountsTheRest) {
  // Twelve patients, 10 to 21, each get one stray row in a year of their own, 2010 to 2021.
  for (int patient = 10; patient < 22; ++patient) {
    database.Execute("INSERT INTO PatDetails (PatNo) VALUES (?)", QString::number(patient));
    database.Execute("INSERT INTO TestResultsLeft (PatNo, TestDate, TestTime) VALUES (?, ?, '10:00:00')",
                     QString::number(patient), QDate(2000 + patient, 1, 1));
  }
  prompts.Expect("The tests of patient 21 on 01/01/2021 at 10:00:00, patient 20 on 01/01/2020");
  EXPECT_EQ(Export(RegisterForm::Full, RegisterQuery()).size(), 14);
  const QString told = prompts.LastMessage().text;
  // The newest moment comes first, so patients 21 to 12 are the ten that are named, and 11 and 10
  // are the 2 more. All twelve still have a line in the file, which with the tag and the headings
  // makes 14.
  EXPECT_THAT(told, HasText("patient 12 on 01/01/2012 at 10:00:00 and 2 more cannot be told apart"));
  EXPECT_THAT(told, testing::Not(HasText("patient 11")));
}

TEST_F(RegisterCsv, ALineJoinsThePatientOfItsCutNumberAndTakesNothingFromAnother) {
  AddAudiogram("1234567890123456", "01/01/2014");
  AddAudiogram("other", "01/01/2019", 50);
  // The tag is accepted in any letter case and with text after it. The number is cut to its first
  // 16 characters, which finds the patient added above, and the surname matches although its case
  // differs.
  ASSERT_TRUE(Import({"[mlt/5 format] from the clinic", "",
                      ShortLine("1234567890123456789", "SURNAME1234567890123456", "1/1/2015", "-", "")}));
  // The short form has no 125 Hz, and "-" stands for no threshold at 250 Hz, so 500 Hz is the
  // first to hold a value. The empty date of birth in the line leaves the stored one as it was.
  EXPECT_THAT(Rows("PatNo, [125Hz], [250Hz], [500Hz]", "TestResultsLeft WHERE TestDate = '2015-01-01'"),
              ElementsAre("1234567890123456|||10"));
  EXPECT_THAT(Rows("DOB", "PatDetails"), ElementsAre("1980-01-01", "1980-01-01"));
  EXPECT_THAT(Rows("TestType", "TestDetails WHERE DateofTest = '2015-01-01'"), ElementsAre("manual"));
}

TEST_F(RegisterCsv, EachBadLineIsReportedOnceAndTheRestAreStored) {
  const auto full = [](const char* patNo, const char* surname, const char* date, const char* first = "10") {
    return ShortLine(patNo, surname, date, first) + "1,2,3,4";
  };
  prompts.Expect("No Patient No. specified.");
  prompts.Expect("Wrong Surname for this Pat. No: 1 Elm");
  prompts.Expect("Pat No:1 Date of Test: 01/01/2015 Time of Test: 09:00");
  for (const char* patNo : {"2", "3", "4", "rubbish"})
    prompts.Expect(QString("File format error. Pat No: ") + patNo);
  prompts.Expect("2 lines were not imported");
  // In order: stored, blank and skipped, no number, wrong surname, stored already, too short, a
  // threshold that is no number, too many fields, no fields at all, two impossible dates, and
  // stored despite a comma at its end. The two dates get no box of their own, only a log entry
  // each, and are the "2 lines" of the last box.
  EXPECT_TRUE(Import({kFullTag, "", full("1", "Ash", "1/1/2015"), "  ", full("", "Ash", "1/1/2015"),
                      full("1", "Elm", "1/1/2016"), full("1", "Ash", "1/1/2015"),
                      ShortLine("2", "Oak", "1/1/2015"), full("3", "Oak", "1/1/2015", "n/r"),
                      full("4", "Oak", "1/1/2015") + ",0,0,0,", "rubbish", full("5", "Fir", "31/02/2020"),
                      full("1", "Ash", "31/02/2021"), full("6", "Yew", "1/1/2015") + ','}));
  // The four extra fields 1,2,3,4 are the left ear's 125 Hz and 750 Hz and then the right ear's,
  // so the right ear holds 3 and 4.
  EXPECT_THAT(Rows("PatNo, [125Hz], [750Hz]", "TestResultsRight"), ElementsAre("1|3|4", "6|3|4"));
  EXPECT_THAT(Log(), HasText("File Import: Date Error5 31/02/2020 :958"));
  EXPECT_THAT(Log(), HasText("File Import: Date Error1 31/02/2021 :958"));
}

// The boxes of these fields take no more than the fields hold, and only a file gives more. Each text is cut,
// and the user is told of each cut, as the log is: the import leaves out only Save's questions.
TEST_F(RegisterCsv, CutsATestTypeStatusOrLeavingReasonTooLongForItsFieldAndTellsOfEachCut) {
  const auto line = [](const char* patNo, int testType, int status, int leavingReason) {
    QStringList fields = ShortLine(patNo, "Ash", "1/1/2015").split(',');
    fields[15] = QString(status, 's');
    fields[18] = QString(leavingReason, 'r');
    fields[20] = QString(testType, 'T');
    return fields.join(',');
  };
  const QString message = "Entry too long. Use fewer characters (readtestdetails:1027)";
  // The limits are 16 characters for the test type and 40 for the other two. Patients 1 to 3 each
  // go over one limit by a single character, patient 4 goes over all three, and patient 5 fits
  // exactly: 1 + 1 + 1 + 3 + 0 = 6 boxes.
  for (int cut = 0; cut < 6; ++cut) prompts.Expect(message);
  ASSERT_TRUE(Import({kShortTag, "", line("1", 17, 40, 40), line("2", 16, 41, 40), line("3", 16, 40, 41),
                      line("4", 20, 50, 60), line("5", 16, 40, 40)}));
  // The test type is also stored in small letters, so the T of the file comes back as t.
  const QString cut = QString(16, 't') + '|' + QString(40, 's') + '|' + QString(40, 'r');
  EXPECT_THAT(Rows("PatNo, TestType, EmploymentStatus, LeavingReason", "TestDetails"),
              ElementsAre("1|" + cut, "2|" + cut, "3|" + cut, "4|" + cut, "5|" + cut));
  EXPECT_EQ(ReadLines(folder.File("err.log")), QStringList(6, message + ' ' + FormatDateTime(clock.Now())));
  EXPECT_EQ(prompts.LastMessage().title, QString(strings::kErrorTitle));
}

// A line that is too short for the form of its file is dropped, but a wrong surname or a test that is
// stored already is what the user hears of it.
TEST_F(RegisterCsv, AShortLineOfAKnownPatientIsReportedForItsSurnameOrItsTestFirst) {
  AddAudiogram("1", "01/01/2015");
  prompts.Expect("Wrong Surname for this Pat. No: 1 Elm");
  prompts.Expect("Pat No:1 Date of Test: 01/01/2015 Time of Test: 09:00");
  prompts.Expect("File format error. Pat No: 1");
  // All three lines lack the four fields of the full form, yet only the last, which has the right
  // surname and a new date, is reported for its format.
  EXPECT_TRUE(Import({kFullTag, "", ShortLine("1", "Elm", "1/1/2016"), ShortLine("1", "Surname1", "1/1/2015"),
                      ShortLine("1", "Surname1", "1/1/2016")}));
  EXPECT_THAT(Rows("PatNo", "TestDetails"), ElementsAre("1"));
  EXPECT_THAT(Log(), HasText(":1404"));
  EXPECT_THAT(Log(), HasText(":1401"));
}

TEST_F(RegisterCsv, AFileThatCannotBeReadOnKeepsTheLinesBefore) {
  // A file without any line is no error. One that ends after its tag, as further down, is.
  EXPECT_TRUE(Import({}));
  prompts.Expect("Wrong type of file");
  EXPECT_FALSE(Import({"[Vision/5 Format]", "", ShortLine("1", "Ash", "1/1/2015")}));
  prompts.Expect(" (importfile)");
  EXPECT_FALSE(Import({kShortTag}));

  prompts.Expect(" (importfile)");
  // A hundred fields too many end the whole import, where three too many only cost their own line
  // in the test of bad lines. What came before stays stored, and patient 3 is never reached.
  EXPECT_FALSE(Import({kShortTag, "", ShortLine("1", "Ash", "1/1/2015"),
                       ShortLine("2", "Elm", "1/1/2015") + QString("yes,").repeated(100),
                       ShortLine("3", "Oak", "1/1/2015")}));
  EXPECT_THAT(Rows("PatNo", "PatDetails"), ElementsAre("1"));
  // The failed import must also have ended the activity that it began.
  EXPECT_TRUE(activity.IsIdle());
}

}  // namespace
}  // namespace selvanix::mirelton
