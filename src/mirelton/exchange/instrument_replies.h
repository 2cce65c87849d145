#pragma once

#include <optional>
#include <variant>

#include "mirelton/audiometry/audiogram.h"
#include "mirelton/core/services.h"

// What Fendra and the instrument programs leave in the program folder. A reply file is deleted as soon as it
// has been read. File failures throw Error, except that a launched test's Seldata.tmp that cannot be read is
// reported as a failure of its own, and that a file which cannot be deleted is reported while what was read
// of it is used.
namespace selvanix::mirelton {

// The names under which failures of the two readers are reported.
inline constexpr char kLaunchReader[] = " (getkx470readings:954)";
inline constexpr char kDownloadReader[] = " (getseldata:954)";

struct InstrumentResults {
  Audiogram thresholds;
  QString testType;
  int serialNumber = 0;
  QDate calibrated;  // invalid when the instrument's is no date
};

// The instrument has handed over several records, which wait in SelData.csv.
struct RecordsWaiting {};

// The user or the log has been told why.
struct NoResults {
  bool failed = true;  // as opposed to a run that ended in order, but with nothing for us
};

using InstrumentReply = std::variant<InstrumentResults, RecordsWaiting, NoResults>;

// Before a run, so that what an earlier one left cannot become this patient's result. Throws when a file
// stays, and the run must then not start.
void RemoveReplyFiles(const Folder& programFolder);

// After a launched test.
InstrumentReply GetKX470Readings(const Services& services);

// After a download.
InstrumentReply GetSelData(const Services& services);

// The path of SelData.csv. Nothing when it does not turn up, which has then been reported.
std::optional<QString> AwaitRegisterFile(const Services& services);

}  // namespace selvanix::mirelton
