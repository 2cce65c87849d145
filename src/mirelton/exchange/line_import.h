#pragma once

#include <functional>

#include "mirelton/audiometry/audiogram_editor.h"
#include "mirelton/patients/record_import.h"
#include "platform/text_files.h"

namespace selvanix::mirelton {

// An import of another program's file, each line of which is one audiogram. The user can watch and stop it.
class LineImport {
 public:
  // Told after each line how many have been read. False stops the import.
  using Progress = std::function<bool(int linesRead)>;

  virtual ~LineImport() = default;

  // Runs as a job, so no record may be open; a failure ends it, and is reported with the line's number
  // and text. False when the file was not even started on.
  bool ImportFile(const QString& path, const Progress& progress);

 protected:
  LineImport(const Services& services, const Settings& settings)
      : services_(services), editor_(services, settings, Driver::Job), import_(services, editor_) {}

  // Reads what stands before the records. False when there can be none.
  virtual bool ReadHead(LineReader& /*file*/) { return true; }

  // For each line that is not blank. An Error that is thrown ends the import.
  virtual void ImportRecord(const QString& line) = 0;

  // Throws unless a line with that many fields has field `number`, counted from 1.
  static void RequireField(qsizetype number, qsizetype fieldCount);

  const Services& GetServices() const { return services_; }
  AudiogramEditor& Editor() { return editor_; }
  RecordImport& Import() { return import_; }

 private:
  const Services services_;
  AudiogramEditor editor_;
  RecordImport import_;
};

}  // namespace selvanix::mirelton
