/*
 * Takes vision records through a comma-separated file and back, checking the stored rows, the
 * exact text, the prompts and err.log. The fixture's Import and Export share one path, so each
 * overwrites what the other left there. Most lines are made from one full sample line by replacing
 * fields by number. Their order can matter, since a later line may meet a patient stored by an
 * earlier one. Expected prompts are announced before the call that raises them.
 */
#include "mirelton/vision/vision_file.h"

#include <algorithm>

#include <QFile>

#include "mirelton/vision/test_run.h"
#include "mirelton/vision/vision_store.h"
#include "platform/text_files.h"
#include "support/mirelton/practice.h"

namespace selvanix::mirelton {
namespace {

using testing::ElementsAre;

// Fields 1 to 31. Field 10 contains a comma and is therefore quoted.
const QString kDetails =
    "V1,Smith,Anna,01/03/2010,09:30:00,,02/01/1980,Fitter,Plant,\"Acme, Ltd\",Leeds,Female,Nurse "
    "Roy,01/03/2012,"
    "Active,01/01/2000,01/03/2009,Retired,9yrs 2mnths,Mk2,S-77,a,b,c,Dry eyes,1 High St,Leeds,-,-,-,LS1,";
// Fields 32 to 71, with a closing comma that the import insists on. The numbers all differ except
// 13, which stands in fields 34 and 52, so a value stored under a neighbour's name shows up.
const QString kResults =
    "3,14,13,12,9,True,False,True,True,False,False,True,False,True,7,29,2,11,10,8,13,15,5,6,4,1,"
    "True,False,False,True,False,True,True,False,True,Bifocal,False,True,05/06/2008,True,";

// The line above with some of its fields replaced, by their numbers from 1.
QString LineWith(const QHash<int, QString>& changes) {
  // Without the quoted comma, a plain split yields one piece per field, so field 33, FarBoth, is
  // index 32. The closing comma gives an empty last piece, and the join puts that comma back.
  QStringList fields = QString(kDetails + kResults).replace("\"Acme, Ltd\"", "Acme").split(',');
  for (const auto& [number, text] : changes.asKeyValueRange()) fields[number - 1] = text;
  return fields.join(',');
}

class VisionFile : public Practice {
 protected:
  bool Import(const QStringList& lines) {
    // Two lines precede the data. The second is where an export names its columns, but the import
    // accepts other text there, as this word shows.
    WriteLines(path, QStringList{"[Vision/5 Format]", "columns"} + lines);
    return ImportVisionFile(services, path);
  }

  QStringList Export() {
    Register rows(database, Side::Vision);
    rows.SetPatientListQuery();
    // ASSERT_TRUE does not compile in a function that returns a value, so a failed export is
    // recorded and reading goes on.
    EXPECT_TRUE(ExportVisionFile(services, rows, path));
    return ReadLines(path);
  }

  const QString path = folder.File("vision.csv");
};

TEST_F(VisionFile, StoresEachFieldUnderItsNameAndWritesTheSameLineBack) {
  ASSERT_TRUE(Import({kDetails + kResults}));
  EXPECT_THAT(
      Rows(
          "FarRight, FarColourF, FarLateral, NearBinoc, NearVertical, IntTestDistance, IntLeft, PRN45, PL70, "
          "Contacts, LastExam",
          "VisionTest"),
      ElementsAre("13.0|1|29.0|2.0|13.0|5.0|1.0|1|1|0|2008-06-05"));

  Export();
  QFile file(path);
  // Opened without the Text flag, so that the line ends are compared exactly as written.
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(
      QString::fromLatin1(file.readAll()),
      "[Vision/5 Format]\r\n"
      "Pat No,Surname,Forenames,Last Test,Time of Test,Previous Test,Date of Birth,Position/Rank,Dept/Unit,"
      "Company,Location,Sex,Examiner,Recall Data,Status,Date Joined,Date Left,Leaving Reason,"
      "Length of Service,Test Type,Serial No.,F1,F2,F3,Notes,Address1,Address2,Address3,Address4,Address5,"
      "Address6,FarBinoc,FarBoth,FarRight,FarLeft,FarDepthTest,FarColourAa,FarColourAb,FarColourB,"
      "FarColourCa,FarColourCb,FarColourD,FarColourEa,FarColourEb,FarColourF,FarVertical,FarLateral,"
      "NearBinoc,NearBoth,NearRight,NearLeft,NearVertical,NearLateral,IntTestDistance,IntBoth,IntRight,"
      "IntLeft,PR85,PR70,PR55,PRN45,PL85,PL70,PL55,PLN45,Glasses,GlassesType,Contacts,ChangeinRX,"
      "LastExam,Refer\r\n" +
          kDetails + kResults + "\r\n");

  prompts.Expect("This record already exists in the database. Pat No:V1");
  EXPECT_TRUE(ImportVisionFile(services, path));
}

TEST_F(VisionFile, LeavesOutABadLineAndGoesOn) {
  // One reason for refusal each: 32768 and -32769 lie just outside 16 bits and 1e9 far outside,
  // then come an empty number, a word that is no truth value, a missing closing comma and a line
  // without results.
  const QStringList badLines{LineWith({{32, "32768"}}),
                             LineWith({{33, "-32769"}}),
                             LineWith({{36, "1e9"}}),
                             LineWith({{47, ""}}),
                             LineWith({{71, "maybe"}}),
                             LineWith({}).chopped(1),
                             kDetails};
  for (qsizetype i = 0; i < badLines.size(); ++i) prompts.Expect("File format error. Pat No: VImport V1");
  prompts.Expect("Wrong Surname for this Pat. No: v2 SMITH");
  // This counts only the line dated 31 February. The seven bad lines and the wrong surname have
  // prompts of their own.
  prompts.Expect("1 line was not imported");
  // V2 must come before v2: the patient number matches whatever its case but the surname does not,
  // so SMITH clashes with the stored Smith.
  EXPECT_TRUE(
      Import(badLines + QStringList{LineWith({{4, "31/02/2010"}}),
                                    LineWith({{1, "V2"}, {33, "2.5"}, {37, "-1"}, {58, "1"}, {67, ""}}),
                                    LineWith({{1, "v2"}, {2, "SMITH"}})}));
  // Here 2.5 ends as 2.0, -1 reads as true but 1 as false, and an empty glasses type becomes a
  // dash.
  EXPECT_THAT(Rows("PatNo, FarBoth, FarColourAa, PR85, GlassesType", "VisionTest"),
              ElementsAre("V2|2.0|1|0|-"));
}

// Of a patient two of whose tests of one moment have lost a row of results, no line is imported, for Save
// would refuse it: the others are, the user is told at the end, and err.log says why.
TEST_F(VisionFile, LeavesOutALineOfAPatientWhoseTestsCannotBeToldApart) {
  for (int twin = 0; twin < 2; ++twin) AddVisionTest(services, "V1", "01/03/2009");
  database.Execute("DELETE FROM VisionTest WHERE rowid = (SELECT MIN(rowid) FROM VisionTest)");
  const QStringList patient = Dump(database, "V1");
  prompts.Expect("1 line was not imported");
  // The surname has to be the one stored for V1, or the line would be refused for that instead.
  EXPECT_TRUE(Import({LineWith({{2, "SurnameV1"}}), LineWith({{1, "V2"}})}));
  EXPECT_EQ(Dump(database, "V1"), patient);
  EXPECT_THAT(Rows("PatNo", "VisionTest WHERE TestDate = '2010-03-01'"), ElementsAre("V2"));
  EXPECT_THAT(ReadLines(folder.File("err.log")).join('\n'),
              HasText("The tests of patient V1 on 01/03/2009 at 09:00:00 cannot be told apart"));
}

// Whether or not its patient is stored by then, so that the order of the lines does not matter.
TEST_F(VisionFile, LeavesOutALineWhoseDateOrTimeCannotBeRead) {
  const auto linesOf = [](const QString& patNo) {
    return QStringList{LineWith({{1, patNo}, {4, "31/02/2010"}}), LineWith({{1, patNo}, {5, "25:00"}}),
                       LineWith({{1, patNo}}), LineWith({{1, patNo}, {4, "01/03/2011"}})};
  };
  // Reversed, the readable lines come first, so V2 is already stored when its two unreadable lines
  // are met.
  QStringList backwards = linesOf("V2");
  std::ranges::reverse(backwards);
  prompts.Expect("2 lines were not imported");
  prompts.Expect("2 lines were not imported");
  EXPECT_TRUE(Import(linesOf("V1")));
  EXPECT_TRUE(Import(backwards));
  EXPECT_THAT(Rows("PatNo, TestDate", "VisionTest ORDER BY PatNo, TestDate"),
              ElementsAre("V1|2010-03-01", "V1|2011-03-01", "V2|2010-03-01", "V2|2011-03-01"));
  const QString log = ReadLines(folder.File("err.log")).join('\n');
  EXPECT_EQ(log.count("VFile Import: Date ErrorV2 31/02/2010 :958"), 1);
  EXPECT_EQ(log.count("File Import: Date ErrorV2 25:00 :958"), 1);
}

// Only a file gives more than the boxes of these fields take. The vision import shows each cut, and logs it.
TEST_F(VisionFile, CutsATestTypeStatusOrLeavingReasonTooLongForItsFieldAndTellsOfEachCut) {
  const QString message = "Entry too long. Use fewer characters (vreadtestdetails:1027)";
  for (int field = 0; field < 3; ++field) prompts.Expect(message);
  // V1 is one character over each limit of 40, 40 and 16. V2 fits exactly, so it adds nothing to
  // the three messages.
  ASSERT_TRUE(Import(
      {LineWith({{15, QString(41, 's')}, {18, QString(41, 'r')}, {20, QString(17, 't')}}),
       LineWith({{1, "V2"}, {15, QString(40, 's')}, {18, QString(40, 'r')}, {20, QString(16, 't')}})}));
  const QString cut = QString(16, 't') + '|' + QString(40, 's') + '|' + QString(40, 'r');
  EXPECT_THAT(Rows("TestType, EmploymentStatus, LeavingReason", "VisionDetails"), ElementsAre(cut, cut));
  EXPECT_EQ(ReadLines(folder.File("err.log")).join('\n').count(message), 3);
}

TEST_F(VisionFile, TakesNothingFromTheLineBefore) {
  AddAudiogram("A1", "01/03/2005");
  // Values carried over from the full first line would show as 1980-01-02, Female, 2009-03-01 and
  // 2008-06-05. A1 instead keeps its stored birth date and sex, which an empty date and "Not
  // specified" do not replace.
  ASSERT_TRUE(
      Import({LineWith({}),
              LineWith({{1, "A1"}, {2, "SurnameA1"}, {7, ""}, {12, "Not specified"}, {17, ""}, {70, ""}})}));
  EXPECT_THAT(
      Rows("DOB, Sex, DateLeft, LastExam",
           "PatDetails JOIN VisionDetails USING (PatNo) JOIN VisionTest USING (PatNo) WHERE PatNo = 'A1'"),
      ElementsAre("1980-01-01|Male||"));
}

// A patient known only from audiograms starts the vision side blank of employment: a date that the line
// leaves empty stays empty, whatever the audiograms hold.
TEST_F(VisionFile, TakesNoEmploymentFromTheAudiogramsOfAPatientKnownOnlyFromThem) {
  AddAudiogram("A1", "01/03/2005", 10, [](AudiogramEditor& editor) {
    editor.Details()[Field::DateJoined] = "01/01/1999";
    editor.Details()[Field::DateLeft] = "01/01/2004";
  });
  ASSERT_TRUE(Import({LineWith({{1, "A1"}, {2, "SurnameA1"}, {16, ""}, {17, ""}})}));
  // quote() makes SQLite spell out NULL, so it cannot be confused with an empty string.
  EXPECT_THAT(Rows("quote(DateJoined), quote(DateLeft), LengthofService", "VisionDetails"),
              ElementsAre("NULL|NULL|0"));
  EXPECT_THAT(Rows("DateJoined, DateLeft", "TestDetails"), ElementsAre("1999-01-01|2004-01-01"));
}

// Codes that no step gives, as an older database may hold them. They are read, exported, saved again and
// imported as they are stored.
TEST_F(VisionFile, KeepsCodesOffTheirScalesThroughAnExportAndAnEditThatChangesNothing) {
  const std::pair<QString, int> codes[] = {
      {"FarBinoc", 4},    {"FarBoth", 15},   {"FarRight", -1}, {"FarDepthTest", 10}, {"FarVertical", 14},
      {"FarLateral", 30}, {"NearBinoc", -2}, {"NearLeft", 99}, {"NearVertical", -5}, {"IntTestDistance", 6}};
  const TestKey test = AddVisionTest(services, "V1", "01/03/2010");
  QStringList names;
  for (const auto& [name, code] : codes) {
    database.Execute(QString("UPDATE VisionTest SET [%1] = %2").arg(name).arg(code));
    names << name;
  }
  const QStringList stored = Rows(names.join(", "), "VisionTest");

  const QStringList fields = Export().value(2).split(',');
  // Counting from the end keeps this right even if a detail contains commas. The 1 is the empty
  // piece after the closing comma: 72 - 1 - 40 = 31, the index of field 32.
  const qsizetype firstResult = fields.size() - 1 - VisionResultNames().size();
  for (const auto& [name, code] : codes) {
    EXPECT_EQ(fields.value(firstResult + VisionResultNames().indexOf(name)), QString::number(code))
        << qPrintable(name);
  }

  VisionEditor editor(services, Driver::User);
  TestRun run(editor);
  // A ladder shows an off-scale score within its range, so visiting each slide without a press
  // must not write the shown score back.
  editor.BeginEdit(test);
  while (run.HasNext()) run.Next();  // over every slide
  ASSERT_TRUE(editor.Save());
  EXPECT_EQ(Rows(names.join(", "), "VisionTest"), stored);

  const QStringList exported = Export();
  // With these rows left in place, the line would be met as a record that already exists.
  database.Execute("DELETE FROM VisionTest");
  database.Execute("DELETE FROM VisionDetails");
  ASSERT_TRUE(Import(exported.mid(2)));
  EXPECT_EQ(Rows(names.join(", "), "VisionTest"), stored);
}

TEST_F(VisionFile, WritesMissingRowsAsEmptyFields) {
  AddVisionTest(services, "V1", "01/03/2010");
  database.Execute("DELETE FROM AddressDetails");
  database.Execute("DELETE FROM VisionTest");
  const QString line = Export().value(2);
  EXPECT_EQ(line.count(','), 71);
  // The dash is the notes, field 25. One comma closes it, and 46 more close the 6 address fields
  // and 40 results, all empty.
  EXPECT_TRUE(line.endsWith('-' + QString(47, ',')));
}

}  // namespace
}  // namespace selvanix::mirelton
