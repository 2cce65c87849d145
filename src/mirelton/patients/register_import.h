#pragma once

#include <optional>

#include "mirelton/patients/csv.h"
#include "mirelton/patients/record_import.h"

namespace selvanix::mirelton {

// Asks which register file to import. Nothing when the user cancels.
std::optional<QString> ChooseImportFile(const Services& services);

// One import of a register file. This class takes the details columns of each line, with every check and
// message that goes with them; each side adds its tag and its results.
class RegisterImport {
 public:
  virtual ~RegisterImport() = default;

  // Runs as a job. False when the file is of another kind, or a failure ended the import; the user has then
  // been told, and the lines before the failure are stored.
  bool ImportFile(const QString& path);

 protected:
  // The editor is the job's own, and is not used before ImportFile().
  RegisterImport(const Services& services, RecordEditor& editor)
      : services_(services), editor_(editor), import_(services, editor) {}

  virtual bool AcceptTag(const QString& firstLine) = 0;

  // Both are given a reader that stands at the first result. A line whose results are not well formed is
  // reported and left out. An Error that is thrown ends the import.
  virtual bool AreWellFormed(const CsvReader& results) const = 0;
  virtual void EnterResults(CsvReader& results) = 0;

 private:
  struct LineHead;

  void ImportFileRecord(const QString& line);
  bool IsComplete(const CsvReader& fields) const;
  bool IsNewTestOf(const Patient& patient, const LineHead& head);
  bool HasValidMoment(const LineHead& head);
  bool HasTestsToldApart(const Patient& patient, const LineHead& head);
  void BeginNewTest(const Patient& patient, Moment moment);
  void EnterDetails(CsvReader& fields);

  const Services services_;
  RecordEditor& editor_;
  RecordImport import_;
};

// Tells the user, and the log, that a line cannot be read.
void ReportFormatError(const Services& services, const QString& importLineContext);

}  // namespace selvanix::mirelton
