#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "dualKX470/settings.h"
#include "dualKX470/test_record.h"

namespace selvanix::kx470 {

// A test as one line of comma-separated values, without the line's end.
QString StoreLine(const TestRecord& record, const Settings& settings);

// Writes saved tests to the store file that the settings name, a line for each.
class StoreWriter {
 public:
  // Readings that were added to since they were written, by a retest or a Mixed test, replace their own
  // line. No other line is ever touched. Throws Error and leaves the file as it was when it fails.
  void Write(const TestRecord& record, const Settings& settings);

 private:
  // What makes two saves the same test.
  struct TestKey {
    QString path;
    QString patientReference;
    int generation;

    bool operator==(const TestKey&) const = default;
  };

  std::optional<TestKey> lastTest_;
  QByteArray lastLine_;
};

}  // namespace selvanix::kx470
