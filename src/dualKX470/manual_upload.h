#pragma once

#include "dualKX470/test_run.h"

namespace selvanix::kx470 {

inline constexpr int kLastStoreNumber = 12;

// Fetches readings that the operator took by hand, and fills in the channels that have no threshold yet.
class ManualUpload final : public TestRun {
 public:
  // Store number 0 stands for the readings that the instrument shows.
  ManualUpload(const TestBench& bench, int manualStoreNumber);

  Progress Tick() override;
  void Retry() override;
  Progress Ignore() override { return progress::Running{}; }

 private:
  void TakeReadings(const QByteArray& reply);

  TestBench bench_;
  int manualStoreNumber_;
  bool requested_ = false;
  int replyWaitTicks_ = 0;
};

}  // namespace selvanix::kx470
