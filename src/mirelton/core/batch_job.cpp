#include "mirelton/core/batch_job.h"

#include <utility>

namespace selvanix::mirelton {

bool BatchJob::Run(const Services& services, const QString& context,
                   const std::function<void(BatchJob&)>& work) {
  const Activity::Scope running(services.activity, Activity::Kind::Job);
  BatchJob job(services);
  const bool worked = services.errors.Attempt(context, [&] {
    job.BeginGroup();
    work(job);
  });
  const bool committed = services.errors.Attempt(context, [&] { job.CommitGroup(); });
  emit services.activity.RecordsChanged();
  return worked && committed;
}

void BatchJob::RecordDone() {
  constexpr Milliseconds kGroupTime{750};
  if (services_.clock.Elapsed() - groupStart_ >= kGroupTime || !services_.database.InTransaction()) {
    CommitGroup();
    BeginGroup();
  }
  services_.clock.Wait(Milliseconds::zero());
}

void BatchJob::BeginGroup() {
  group_ = std::make_unique<Transaction>(services_.database, Transaction::Kind::Group);
  groupStart_ = services_.clock.Elapsed();
}

void BatchJob::CommitGroup() {
  if (const auto group = std::exchange(group_, nullptr)) group->Commit();
}

}  // namespace selvanix::mirelton
