#pragma once

#include <functional>
#include <memory>

#include "mirelton/core/services.h"

namespace selvanix::mirelton {

// A long run of saves. They are committed in groups, in each of which a Save that fails is undone alone, so
// a job leaves whole records only and, when it is killed, loses no more than its last moments.
class BatchJob {
 public:
  // Runs `work` while the windows take no commands, and has the registers rebuilt once at the end. A
  // failure is reported with `context`; the records saved before it are kept. False after a failure.
  static bool Run(const Services& services, const QString& context,
                  const std::function<void(BatchJob&)>& work);

  // To be called after each record. Commits when that is due and lets window events through, which is
  // when a Stop button is heard. Throws Error when the records since the last commit are lost.
  void RecordDone();

 private:
  explicit BatchJob(const Services& services) : services_(services) {}

  void BeginGroup();
  void CommitGroup();

  Services services_;
  std::unique_ptr<Transaction> group_;
  Milliseconds groupStart_{};
};

}  // namespace selvanix::mirelton
