#pragma once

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
  // A test that continues the one written last, added to by a retest or a Mixed test, replaces that test's
  // line while it is still the last of the same file. No other line is ever touched. Throws Error and leaves
  // the file as it was when it fails.
  void Write(const TestRecord& record, const Settings& settings, bool continuesLastTest);

 private:
  QString lastPath_;
  QByteArray lastLine_;
};

}  // namespace selvanix::kx470
