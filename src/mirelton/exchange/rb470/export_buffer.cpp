#include "mirelton/exchange/rb470/export_buffer.h"

#include <algorithm>

#include <QSet>

#include "mirelton/audiometry/audiogram_store.h"
#include "mirelton/core/dash.h"
#include "mirelton/patients/address_history.h"
#include "mirelton/patients/patient_store.h"
#include "platform/dates.h"

namespace selvanix::mirelton {
namespace {

// One more than fits, when there are that many.
QList<TestKey> ListExportTests(Database& database, const Register& tests) {
  QList<TestKey> keys;
  QSet<QString> patients;  // a sorted register lists a patient once for each test
  for (int row = 0; row < tests.RecordCount() && keys.size() <= kRb470BufferSize; ++row) {
    const TestKey key = tests.RowAt(row).key;
    if (tests.Query().IsFiltered()) {
      keys << key;
    } else if (!patients.contains(key.patNo)) {
      patients << key.patNo;
      keys << ReadTestKeys(database, Side::Audiometry, key.patNo);
    }
  }
  return keys;
}

RB470Record BufferTest(Database& database, const TestKey& test) {
  RB470Record record = BufferTestDetails(database, test);
  SetThresholds(record, Rb470Test::Current, ReadThresholds(database, test));
  if (const std::optional<TestKey> previous = FindTestBefore(database, Side::Audiometry, test)) {
    SetThresholds(record, Rb470Test::Previous, ReadThresholds(database, *previous));
  }
  return record;
}

}  // namespace

int CountExportTests(Database& database, const Register& tests) {
  if (tests.Query().IsFiltered()) return tests.RecordCount();
  return database.Query("SELECT COUNT(*) FROM TestResultsLeft").Single<int>();
}

ExportBuffer FillRB470ExportBuffer(Database& database, const Register& tests, const Rb470Progress& progress) {
  const QList<TestKey> keys = ListExportTests(database, tests);
  ExportBuffer buffer{.overflowed = keys.size() > kRb470BufferSize};
  for (const TestKey& key : keys.mid(0, kRb470BufferSize)) {
    RB470Record& record = buffer.records.emplace_back(BufferTest(database, key));
    if (tests.Query().IsFiltered()) record[Rb470Field::TestType] = record[Rb470Field::TestType].toUpper();
    progress(static_cast<int>(buffer.records.size()));
  }
  return buffer;
}

RB470Record BufferTestDetails(Database& database, const TestKey& test) {
  using enum Rb470Field;
  const Patient patient = ReadPatient(database, test.patNo);
  const TestDetails details = ReadTestDetails(database, Side::Audiometry, test);

  RB470Record record;
  record[CommandWord] = "IMPORT";
  record[FormatWord] = "MODE3";
  record[PatNo] = patient.patNo.left(14);
  record[Surname] = patient.surname.left(20);
  record[Forename] = patient.forenames.left(20);
  record[Position] = details.employment.positionRank.left(12);
  record[Department] = details.employment.deptUnit.left(12);
  record[Company] = details.employment.company.left(12);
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
  std::ranges::copy(ReadAddress(database, test), &record[Address1]);
  return record;
}

}  // namespace selvanix::mirelton
