/*
 * Collects the tests that a register lists and turns them into records cut to the instrument's
 * field widths. ListExportTests settles which tests go and in what order; FillRB470ExportBuffer
 * takes as many as a transfer carries and has BufferTest build each from its details and
 * thresholds. The rows of a test's moment are handed down the calls, because whether they can be
 * told apart decides how much of a record is filled.
 */
#include "mirelton/exchange/rb470/export_buffer.h"

#include <algorithm>
#include <limits>

#include <QSet>

#include "mirelton/audiometry/audiogram_store.h"
#include "mirelton/core/dash.h"
#include "mirelton/patients/address_history.h"
#include "mirelton/patients/patient_store.h"
#include "platform/dates.h"

namespace selvanix::mirelton {
namespace {

// In the order in which they are sent, as many as `limit`, or all. A sorted register lists a patient once for
// each test; a filtered one names a test at each row, as the window shows it.
QList<TestKey> ListExportTests(Database& database, const Register& tests,
                               qsizetype limit = std::numeric_limits<qsizetype>::max()) {
  QList<TestKey> keys;
  QSet<QString> patients;
  // The limit is checked between rows only, so the list can pass it: an unfiltered row adds all
  // its patient's tests at once.
  for (int row = 0; row < tests.RecordCount() && keys.size() < limit; ++row) {
    TestKey key = tests.RowAt(row).key;
    if (tests.Query().IsFiltered()) {
      key.twin = ReadMomentRows(database, Side::Audiometry, key.patNo, key.moment).ListedTwin(key.twin);
      keys << key;
    } else if (!patients.contains(key.patNo)) {
      // Later rows of this patient are passed over, as their tests are in the list already.
      patients << key.patNo;
      keys << ReadListedTests(database, Side::Audiometry, key.patNo);
    }
  }
  return keys;
}

// A test that cannot be told apart from another of its moment has nothing of it sent, nor of the test that it
// would be compared with.
RB470Record BufferTest(Database& database, const TestKey& test, const MomentRows& rows) {
  RB470Record record = BufferTestDetails(database, test, rows);
  if (!rows.AreToldApart()) return record;
  SetThresholds(record, Rb470Test::Current, ReadThresholds(database, test, rows));
  // A patient's first test has none before it, and its previous thresholds are then not set.
  if (const std::optional<TestKey> previous = FindTestBefore(database, Side::Audiometry, test)) {
    SetThresholds(record, Rb470Test::Previous, ReadThresholds(database, *previous));
  }
  return record;
}

}  // namespace

int CountExportTests(Database& database, const Register& tests) {
  // Counts without a limit, so the number can be higher than what one transfer carries.
  return static_cast<int>(ListExportTests(database, tests).size());
}

ExportBuffer FillRB470ExportBuffer(Database& database, const Register& tests, const Rb470Progress& progress) {
  // One key more than fits is enough to show an overflow. If the size were 100, a list of 101
  // would set the flag, and mid() would keep the first 100.
  const QList<TestKey> keys = ListExportTests(database, tests, kRb470BufferSize + 1);
  ExportBuffer buffer{.overflowed = keys.size() > kRb470BufferSize};
  for (const TestKey& key : keys.mid(0, kRb470BufferSize)) {
    const MomentRows rows = ReadMomentRows(database, Side::Audiometry, key.patNo, key.moment);
    // The reference holds only until the next record is added, which may move the list's contents.
    RB470Record& record = buffer.records.emplace_back(BufferTest(database, key, rows));
    if (tests.Query().IsFiltered()) record[Rb470Field::TestType] = record[Rb470Field::TestType].toUpper();
    NoteUntoldTest(buffer.untold, key, rows);
    progress(static_cast<int>(buffer.records.size()));
  }
  return buffer;
}

RB470Record BufferTestDetails(Database& database, const TestKey& test) {
  return BufferTestDetails(database, test,
                           ReadMomentRows(database, Side::Audiometry, test.patNo, test.moment));
}

RB470Record BufferTestDetails(Database& database, const TestKey& test, const MomentRows& rows) {
  using enum Rb470Field;
  const Patient patient = ReadPatient(database, test.patNo);
  // For a test that cannot be told apart only the key is filled in, so the fields taken from
  // `details` below get the values of an empty test.
  const TestDetails details =
      rows.AreToldApart() ? ReadTestDetails(database, Side::Audiometry, test) : TestDetails{.key = test};

  RB470Record record;
  record[CommandWord] = "IMPORT";
  record[FormatWord] = "MODE3";
  record[PatNo] = patient.patNo.left(14);
  record[Surname] = patient.surname.left(20);
  record[Forename] = patient.forenames.left(20);
  record[Position] = details.employment.positionRank.left(12);
  record[Department] = details.employment.deptUnit.left(12);
  record[Company] = details.employment.company.left(12);
  // The namespace is spelled out because `using enum` makes plain Sex the record's field.
  record[Sex] = patient.sex == mirelton::Sex::NotSpecified ? QString() : SexText(patient.sex).left(1);
  record[DateOfBirth] = FormatDate(patient.dateOfBirth);
  record[TestDate] = FormatDate(test.moment.date);
  record[TestTime] = FormatTime(test.moment.time);
  record[PreviousTest] = FormatDate(details.previousTest);
  record[Category] = details.categorisation.left(36);
  record[Examiner] = details.examiner.left(10);
  record[TestType] = DashIfEmpty(details.testType).left(10);
  record[SerialNo] = DashIfEmpty(details.serialNo);
  record[Calibrated] = FormatDate(details.calibrated);
  // Fills consecutive fields from Address1 on, so the address fields must stay adjacent and in
  // order, and be at least as many as the lines that ReadAddress gives.
  std::ranges::copy(ReadAddress(database, test), &record[Address1]);
  return record;
}

}  // namespace selvanix::mirelton
