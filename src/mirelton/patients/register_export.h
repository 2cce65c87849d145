#pragma once

#include <functional>
#include <optional>

#include "mirelton/core/services.h"
#include "mirelton/core/test_table.h"
#include "mirelton/patients/csv.h"
#include "mirelton/patients/register.h"

namespace selvanix::mirelton {

// What a side adds to the details columns to make its register file.
struct RegisterFileLayout {
  QString tag;
  QStringList resultHeadings;
  // Blank where the test lacks its results, or they cannot be told from another test's there (`rows`).
  std::function<void(CsvWriter&, const TestKey&, const MomentRows& rows)> addResults;
};

// Asks where to export to, proposing that name in the program folder. Nothing when the user cancels.
std::optional<QString> ChooseExportFile(const Services& services, const QString& fileName);

// Writes a line for each row that the register lists, in its order. The file is written whole or not at
// all; false after a failure, which has been reported. A test that cannot be told apart from another of its
// moment has only its date and time beside the patient's own columns and address, and the user is told of it
// at the end.
bool ExportRegisterAsCSV(const Services& services, const Register& rows, const RegisterFileLayout& layout,
                         const QString& path);

}  // namespace selvanix::mirelton
