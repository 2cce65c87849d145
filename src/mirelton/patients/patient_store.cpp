/*
 * Reads and writes the patients' rows and the details of both sides' tests, and works out which
 * tests exist and which can be told apart. Tests are found in two ways: ReadOldestFirst goes by
 * the details table alone, while ListedTests goes by the MomentRows, which cover the details and
 * the results tables together. Twins, tests of one patient at the same moment, differ only by a
 * number in their key. The functions that insert or update a patient or a test's details do not
 * check for twins that cannot be told apart, so a caller has to use CanTellApart or one of the
 * Refuse functions first.
 */
#include "mirelton/patients/patient_store.h"

#include <algorithm>

#include "mirelton/core/test_table.h"
#include "platform/dates.h"
#include "platform/error.h"
#include "platform/texts.h"

namespace selvanix::mirelton {
namespace {

// Compares with the words that SexText writes, so the two stay in step. Case does not matter, and
// any other text, empty included, reads as NotSpecified.
Sex ParseSex(const QString& text) {
  for (const Sex sex : {Sex::Male, Sex::Female}) {
    if (EqualsIgnoringCase(text, SexText(sex))) return sex;
  }
  return Sex::NotSpecified;
}

// Binds by position, so both statements passed in must name the columns in the same order: four of
// the person, four pairs of date and time, and PatNo last, 13 values in all. PatNo comes last
// because the UPDATE has it in its WHERE clause.
void WritePatient(Database& database, const QString& sql, const Patient& patient) {
  Statement statement =
      database.Query(sql, patient.surname, patient.forenames, patient.dateOfBirth, SexText(patient.sex));
  for (const Moment& moment :
       {patient.baselineLeft, patient.baselineRight, patient.latestAudiogram, patient.latestVisionTest}) {
    statement.Bind(moment.date, moment.time);
  }
  statement.Bind(patient.patNo).Run();
}

// The same fields of both sides' details tables.
class DetailsTables {
 public:
  explicit DetailsTables(const QStringList& fields)
      : audiometry_(TablesOf(Side::Audiometry).details, fields),
        vision_(TablesOf(Side::Vision).details, fields) {}

  const TestTable& operator[](Side side) const { return side == Side::Audiometry ? audiometry_ : vision_; }

 private:
  TestTable audiometry_;
  TestTable vision_;
};

// The order of this list is the order in which values are bound and read, and nothing but position
// ties a column to its member. A column added here needs its member at the same place in
// VisitDetails.
const TestTable& AllDetails(Side side) {
  static const DetailsTables kTables({"Categorisation",
                                      "TestType",
                                      "SerialNo",
                                      "Examiner",
                                      "Notes",
                                      "PreviousTest",
                                      "Calibrated",
                                      "RecallDate",
                                      "F1",
                                      "F2",
                                      "F3",
                                      "PositionRank",
                                      "DeptUnit",
                                      "Company",
                                      "Location",
                                      "LeavingReason",
                                      "EmploymentStatus",
                                      "DateJoined",
                                      "DateLeft",
                                      "LengthofService",
                                      "ServiceLengthText"});
  return kTables[side];
}

const TestTable& PreviousTestDates(Side side) {
  static const DetailsTables kTables({"PreviousTest"});
  return kTables[side];
}

// Calls `visit` with the members that follow the category in AllDetails(), in its order.
void VisitDetails(auto& details, const auto& visit) {
  // The 18 members named here fill the 20 columns after the category, since userFields stands for
  // F1, F2 and F3. Details may be const or not, so the same list serves for binding and for
  // reading.
  auto& job = details.employment;
  visit(details.testType, details.serialNo, details.examiner, details.notes, details.previousTest,
        details.calibrated, details.recallDate, details.userFields, job.positionRank, job.deptUnit,
        job.company, job.location, job.leavingReason, job.status, job.dateJoined, job.dateLeft,
        job.serviceMonths, job.serviceLengthText);
}

// The function returned keeps a reference to the details, so it must be used while they still
// exist. The callers here hand it straight to Insert or Update.
TestTable::Binder BinderFor(Side side, const TestDetails& details) {
  return [side, &details](Statement& statement) {
    // Vision tests are not categorised.
    const bool hasCategory = side == Side::Audiometry || !details.categorisation.isEmpty();
    // Bound on its own, ahead of the others, because it alone can be left without a value. An
    // empty category is bound as text for an audiogram and as nullopt for a vision test; a
    // category that a vision test does hold is kept.
    statement.Bind(hasCategory ? std::optional(details.categorisation) : std::nullopt);
    VisitDetails(details, [&](const auto&... values) { statement.Bind(values...); });
  };
}

struct DatedTest {
  TestKey key;
  QDate previousTest;
};

QList<DatedTest> ReadOldestFirst(Database& database, Side side, const QString& patNo) {
  QList<DatedTest> tests;
  for (Statement row = PreviousTestDates(side).SelectAll(database, patNo); row.Next();) {
    Moment moment;
    row.Read(moment.date, moment.time);
    // NextKey gets the key of the row before, or null for the first row, so the keys depend on the
    // order of the rows. It has to follow the reading of the moment and come before that of
    // PreviousTest, which is the next column; the braces keep that order.
    tests.append({NextKey(tests.isEmpty() ? nullptr : &tests.last().key, patNo, moment), row.Read<QDate>()});
  }
  return tests;
}

}  // namespace

const TestParts& PartsOf(Side side) {
  const auto parts = [](Side of) {
    // The details table is put first, before the side's results tables.
    return TestParts(QStringList{TablesOf(of).details} + TablesOf(of).results);
  };
  static const TestParts kAudiometry = parts(Side::Audiometry);
  static const TestParts kVision = parts(Side::Vision);
  return side == Side::Audiometry ? kAudiometry : kVision;
}

MomentRows ReadMomentRows(Database& database, Side side, const QString& patNo, Moment moment) {
  return PartsOf(side).Read(database, patNo, moment).first();
}

QList<MomentRows> ReadMoments(Database& database, Side side, const QString& patNo) {
  return PartsOf(side).Read(database, patNo);
}

QString SexText(Sex sex) {
  if (sex == Sex::Male) return QStringLiteral("Male");
  return sex == Sex::Female ? QStringLiteral("Female") : QStringLiteral("Not specified");
}

std::optional<Patient> FindPatient(Database& database, const QString& patNo) {
  // The columns are read by position below: four of the person, then the sex as text, then four
  // pairs of date and time in the order of the loop.
  Statement row = database.Query(
      QStringLiteral(
          "SELECT PatNo, Surname, Forenames, DOB, Sex, BaselineDate, BaselineTime, BaselineDateRight,"
          " BaselineTimeRight, DateofTest, TimeofTest, VDateofTest, VTimeofTest"
          " FROM PatDetails WHERE PatNo = ?"),
      patNo);
  if (!row.Next()) return std::nullopt;
  Patient patient;
  row.Read(patient.patNo, patient.surname, patient.forenames, patient.dateOfBirth);
  patient.sex = ParseSex(row.Read<QString>());
  for (Moment* moment :
       {&patient.baselineLeft, &patient.baselineRight, &patient.latestAudiogram, &patient.latestVisionTest}) {
    row.Read(moment->date, moment->time);
  }
  return patient;
}

Patient ReadPatient(Database& database, const QString& patNo) {
  std::optional<Patient> patient = FindPatient(database, patNo);
  if (!patient) throw NoCurrentRecord();
  return *std::move(patient);
}

void InsertPatient(Database& database, const Patient& patient) {
  WritePatient(
      database,
      QStringLiteral("INSERT INTO PatDetails (Surname, Forenames, DOB, Sex, BaselineDate, BaselineTime,"
                     " BaselineDateRight, BaselineTimeRight, DateofTest, TimeofTest, VDateofTest,"
                     " VTimeofTest, PatNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      patient);
}

void UpdatePatient(Database& database, const Patient& patient) {
  WritePatient(
      database,
      QStringLiteral("UPDATE PatDetails SET Surname = ?, Forenames = ?, DOB = ?, Sex = ?, BaselineDate = ?,"
                     " BaselineTime = ?, BaselineDateRight = ?, BaselineTimeRight = ?, DateofTest = ?,"
                     " TimeofTest = ?, VDateofTest = ?, VTimeofTest = ? WHERE PatNo = ?"),
      patient);
}

QList<TestKey> ReadTestKeys(Database& database, Side side, const QString& patNo) {
  QList<TestKey> keys;
  // Prepending turns the list round, so the newest test comes first. Only tests that have a
  // details row are here; ReadListedTests goes by all the parts.
  for (const DatedTest& test : ReadOldestFirst(database, side, patNo)) keys.prepend(test.key);
  return keys;
}

std::optional<TestKey> FindLatestTestWithDetails(Database& database, Side side, const QString& patNo) {
  const QList<DatedTest> tests = ReadOldestFirst(database, side, patNo);
  return tests.isEmpty() ? std::nullopt : std::optional(tests.last().key);
}

int CountTestsAt(Database& database, Side side, const QString& patNo, Moment moment) {
  return ReadMomentRows(database, side, patNo, moment).Tests();
}

bool CanTellApart(Database& database, Side side, const TestKey& test) {
  return ReadMomentRows(database, side, test.patNo, test.moment).AreToldApart();
}

QList<TestKey> ReadListedTests(Database& database, Side side, const QString& patNo) {
  return ListedTests(patNo, ReadMoments(database, side, patNo));
}

// Newest first, the later stored of twins first.
QList<TestKey> ListedTests(const QString& patNo, const QList<MomentRows>& moments) {
  QList<TestKey> tests;
  for (const MomentRows& rows : moments) {
    // The moments have to come oldest first for the result to be newest first. One test at A and
    // two at B, the later moment, give B twin 1, B twin 0, A twin 0. A moment that counts no tests
    // adds nothing.
    for (int twin = 0; twin < rows.Tests(); ++twin) tests.prepend({patNo, rows.moment, twin});
  }
  return tests;
}

std::optional<TestKey> TestBefore(const QList<TestKey>& listed, const TestKey& test) {
  const qsizetype index = listed.indexOf(test);
  // The list is newest first, so the test before stands one place further on. The oldest test has
  // none, and neither has a test that is not in the list. Of two twins, twin 0 is the one before
  // twin 1.
  return index >= 0 && index + 1 < listed.size() ? std::optional(listed[index + 1]) : std::nullopt;
}

std::optional<TestKey> FindTestBefore(Database& database, Side side, const TestKey& test) {
  return TestBefore(ReadListedTests(database, side, test.patNo), test);
}

std::optional<TestKey> FindLatestListedTest(Database& database, Side side, const QString& patNo) {
  // Can differ from FindLatestTestWithDetails, which sees only the details table.
  const QList<TestKey> listed = ReadListedTests(database, side, patNo);
  return listed.isEmpty() ? std::nullopt : std::optional(listed.first());
}

std::optional<MomentRows> FindUntoldMoment(Database& database, Side side, const QString& patNo,
                                           std::optional<Moment> added) {
  return FindUntoldMoment(ReadMoments(database, side, patNo), added);
}

std::optional<MomentRows> FindUntoldMoment(const QList<MomentRows>& moments, std::optional<Moment> added) {
  for (const MomentRows& rows : moments) {
    // Twins that cannot be told apart count at any moment. A moment that merely lacks a part
    // counts only if a test is about to be added there, because the new rows could then not be
    // told from the old. Without `added` the comparison is false for each moment, and only the
    // first condition is left.
    if (rows.HoldsUntoldTwins() || (rows.moment == added && !rows.IsWhole())) return rows;
  }
  return std::nullopt;
}

QString MomentText(Moment moment) {
  const QString date = FormatDate(moment.date);
  return moment.time.isValid() ? date + " at " + FormatTime(moment.time) : date;
}

Error UntoldTests(const QString& patNo, Moment moment, const QString& outcome) {
  return UntoldTests(QList<TestKey>{{patNo, moment}}, outcome);
}

// The list must not be empty, since the last name is taken off to follow the "and". Three tests
// read "A, B and C". Of twelve, ten are named and "2 more" takes the last place.
Error UntoldTests(const QList<TestKey>& tests, const QString& outcome) {
  constexpr qsizetype kNamed = 10;
  QStringList named;
  for (const TestKey& test : tests.first(std::min(tests.size(), kNamed))) {
    named << "patient " + test.patNo + " on " + MomentText(test.moment);
  }
  if (tests.size() > kNamed) named << QString::number(tests.size() - kNamed) + " more";
  const QString last = named.takeLast();
  return {ErrorNumber::TestRowsMismatched,
          "The tests of " + (named.isEmpty() ? last : named.join(", ") + " and " + last) +
              " cannot be told apart, because a part of one of them is missing or stored twice. " + outcome +
              " Delete a Record on one of them removes every test stored at that moment, after which they "
              "can be entered again."};
}

void NoteUntoldTest(QList<TestKey>& untold, const TestKey& test, const MomentRows& rows) {
  const auto sameMoment = [&](const TestKey& met) {
    return met.patNo == test.patNo && met.moment == test.moment;
  };
  // Twins share their patient and moment, so the twin number is left out of the comparison and
  // each moment is noted once.
  if (!rows.AreToldApart() && std::ranges::none_of(untold, sameMoment)) untold.append(test);
}

Error RefusalAt(const QString& patNo, const MomentRows& rows) {
  // Two cases reach this point from FindUntoldMoment. Where the tests are already mixed up, the
  // message points to deletion; where they are not, a part is lacking, and saving that test again
  // is enough.
  if (!rows.AreToldApart()) return UntoldTests(patNo, rows.moment);
  return {ErrorNumber::TestRowsMismatched,
          "The test of patient " + patNo + " on " + MomentText(rows.moment) +
              " lacks a part of its results, and a test stored beside it could not be told from it. Nothing "
              "has been changed. Edit and Save that test to store what it lacks, after which another can be "
              "entered at that moment."};
}

void RefuseUntoldTest(Database& database, Side side, const TestKey& test) {
  if (!CanTellApart(database, side, test)) throw UntoldTests(test.patNo, test.moment);
}

void RefuseUntoldTests(Database& database, Side side, const QString& patNo, std::optional<Moment> added) {
  RefuseUntoldTests(patNo, ReadMoments(database, side, patNo), added);
}

void RefuseUntoldTests(const QString& patNo, const QList<MomentRows>& moments, std::optional<Moment> added) {
  if (const std::optional<MomentRows> untold = FindUntoldMoment(moments, added))
    throw RefusalAt(patNo, *untold);
}

TestDetails ReadTestDetails(Database& database, Side side, const TestKey& key) {
  Statement row = AllDetails(side).Select(database, key);
  if (!row.Next()) throw NoCurrentRecord();
  // The category is the first column and must be read before VisitDetails reads the others, since
  // each Read goes on from where the last one stopped.
  TestDetails details{.key = key, .categorisation = row.Read<QString>()};
  VisitDetails(details, [&](auto&... values) { row.Read(values...); });
  return details;
}

void InsertTestDetails(Database& database, Side side, const TestDetails& details) {
  AllDetails(side).Insert(database, details.key, BinderFor(side, details));
}

void UpdateTestDetails(Database& database, Side side, const TestDetails& details) {
  AllDetails(side).Update(database, details.key, BinderFor(side, details));
}

void UpdatePreviousTestDates(Database& database, Side side, const QString& patNo) {
  UpdatePreviousTestDates(database, side, patNo, ReadMoments(database, side, patNo));
}

void UpdatePreviousTestDates(Database& database, Side side, const QString& patNo,
                             const QList<MomentRows>& moments) {
  // A moment that is not among `moments` counts as not told apart, so its tests are left as they
  // are. The moments passed in should therefore be a current reading of the same side and patient.
  const auto isToldApart = [&](Moment moment) {
    const auto rows = std::ranges::find(moments, moment, &MomentRows::moment);
    return rows != moments.end() && rows->AreToldApart();
  };
  const QList<TestKey> listed = ListedTests(patNo, moments);
  // The whole list is read before the first update, so the writes do not touch a query that is
  // still running.
  for (const DatedTest& test : ReadOldestFirst(database, side, patNo)) {
    // Nothing is written into rows that cannot be said to be whose.
    if (!isToldApart(test.key.moment)) continue;
    const std::optional<TestKey> before = TestBefore(listed, test.key);
    // The oldest test has none before it and keeps the date it holds. With tests on 1, 5 and 9
    // March, the one of the 9th gets the 5th; if the 5th is deleted, it gets the 1st at the next
    // call. A moment whose tests cannot be told apart still gives its date to the test after it,
    // for the date is the same whichever twin is meant. A date that is already right is not
    // written again.
    if (!before || test.previousTest == before->moment.date) continue;
    PreviousTestDates(side).Update(database, test.key,
                                   [&](Statement& statement) { statement.Bind(before->moment.date); });
  }
}

}  // namespace selvanix::mirelton
