#include "dualKX470/manual_upload.h"

#include "instrument/records/record_thresholds.h"

namespace selvanix::kx470 {
namespace {

constexpr int kMostReplyTicks = 50;
constexpr qsizetype kReplySize = 24;

// After two lead bytes come the left and the right level code of each of the instrument's frequencies.
qsizetype ReplyIndex(Channel channel) {
  return 2 + 2 * FrequencyCode(channel.frequency) + (channel.ear == Ear::Right ? 1 : 0);
}

// A half step is cut off before the offset of -10 dB. The code for "not measured" lies above the range.
int UploadedLevel(signed char code) { return code * 25 / 10 - 10; }

}  // namespace

ManualUpload::ManualUpload(const TestBench& bench, int manualStoreNumber)
    : bench_(bench), manualStoreNumber_(manualStoreNumber) {
  bench_.indicators.status = Status::RunningTest;
}

Progress ManualUpload::Tick() {
  if (!requested_) {
    bench_.audiometer.RequestReadings(manualStoreNumber_);
    requested_ = true;
    replyWaitTicks_ = 0;
    return progress::Running{};
  }
  if (++replyWaitTicks_ > kMostReplyTicks) return progress::UploadFailed{};
  const std::optional<QByteArray> reply = bench_.audiometer.ReadIfWaiting(kReplySize);
  if (!reply) return progress::Running{};
  TakeReadings(*reply);
  return progress::Uploaded{};
}

void ManualUpload::Retry() {
  bench_.audiometer.Purge();
  requested_ = false;
}

void ManualUpload::TakeReadings(const QByteArray& reply) {
  for (const Channel channel : kChannels) {
    std::optional<int>& threshold = bench_.readings.thresholds[channel];
    threshold = instrument::ThresholdInRange(threshold.value_or(UploadedLevel(reply[ReplyIndex(channel)])));
  }
}

}  // namespace selvanix::kx470
