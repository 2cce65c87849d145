#pragma once

#include <functional>

#include <QList>

#include "mirelton/exchange/rb470/rb470_record.h"
#include "mirelton/patients/register.h"

// The tests that a register lists, as records for the instrument: each row's own test when it is filtered,
// else all the tests of each patient, newest first. Everything throws Error when it fails.
namespace selvanix::mirelton {

struct ExportBuffer {
  QList<RB470Record> records;
  bool overflowed = false;  // there were more tests than a transfer carries
};

// Is told how many records are done.
using Rb470Progress = std::function<void(int count)>;

int CountExportTests(Database& database, const Register& tests);
ExportBuffer FillRB470ExportBuffer(Database& database, const Register& tests, const Rb470Progress& progress);

// All but the thresholds, each field cut to what the instrument holds.
RB470Record BufferTestDetails(Database& database, const TestKey& test);

}  // namespace selvanix::mirelton
