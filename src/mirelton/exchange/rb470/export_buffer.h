#pragma once

#include <functional>

#include <QList>

#include "mirelton/core/test_table.h"
#include "mirelton/exchange/rb470/rb470_record.h"
#include "mirelton/patients/register.h"

// The tests that a register lists, as records for the instrument: each row's own test when it is filtered,
// else all the tests of each patient, newest first. Everything throws Error when it fails.
namespace selvanix::mirelton {

struct ExportBuffer {
  QList<RB470Record> records;
  bool overflowed = false;  // there were more tests than a transfer carries
  // A test of each moment whose tests cannot be told apart, whose records hold only what is the patient's
  // and their date and time.
  QList<TestKey> untold;
};

// Is told how many records are done.
using Rb470Progress = std::function<void(int count)>;

int CountExportTests(Database& database, const Register& tests);
ExportBuffer FillRB470ExportBuffer(Database& database, const Register& tests, const Rb470Progress& progress);

// All but the thresholds, each field cut to what the instrument holds; of a test that cannot be told apart
// from another of its moment (`rows`), only the patient's own fields, its date and time, and the address.
RB470Record BufferTestDetails(Database& database, const TestKey& test);
RB470Record BufferTestDetails(Database& database, const TestKey& test, const MomentRows& rows);

}  // namespace selvanix::mirelton
