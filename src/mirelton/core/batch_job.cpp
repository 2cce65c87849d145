#include "mirelton/core/batch_job.h"

#include <utility>

namespace selvanix::mirelton {

bool BatchJob::Run(const Services& services, const QString& context,
                   const std::function<void(BatchJob&)>& work, const RecordNumbering& numbering,
                   std::optional<qsizetype>* firstUnstored) {
  const Activity::Scope running(services.activity, Activity::Kind::Job);
  BatchJob job(services);
  std::optional<Error> failure = FailureOf([&] {
    job.BeginGroup();
    work(job);
  });
  const bool undone = job.group_ && !services.database.InTransaction();
  std::optional<Error> loss = FailureOf([&] { job.CommitGroup(); });
  // A group lost at a commit that fell due is told as one lost at the last commit: no record failed.
  if (job.groupLost_ && !loss) std::swap(failure, loss);
  // The windows show what the file holds before the user is told what may not be in it.
  emit services.activity.RecordsChanged();
  if (failure || loss) {
    services.errors.Report(job.FailureText(context, numbering, failure, loss, undone));
    if (firstUnstored && job.FirstUnstored()) *firstUnstored = job.FirstUnstored()->number;
  }
  return !failure && !loss;
}

void BatchJob::BeginRecord(qsizetype number, const QString& text) {
  current_ = {number, text};
  if (!groupFirst_) groupFirst_ = current_;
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
  groupFirst_.reset();
}

void BatchJob::CommitGroup() {
  const auto group = std::exchange(group_, nullptr);
  if (!group) return;
  try {
    group->Commit();
  } catch (...) {
    groupLost_ = true;
    throw;
  }
}

// The standard message of what ended the work, with the text of the record it failed on, or else of what
// lost a group, with the text of the record from which the user is to go on. After a write that
// failed, what was saved before it is written again; the user learns what that failed with, if it did, and
// from which record on nothing is stored.
QString BatchJob::FailureText(const QString& context, const RecordNumbering& numbering,
                              const std::optional<Error>& failure, const std::optional<Error>& loss,
                              bool undone) const {
  const std::optional<Record>& named = FirstUnstored();
  const std::optional<Record>& failedOn = failure ? current_ : named;
  QString text =
      StandardErrorText(failure ? *failure : *loss, context + (failedOn ? failedOn->text : QString()));
  if (failure && loss) {
    text += QString("\nThe %1s saved before it could not be stored either: ").arg(numbering.noun) +
            NumberedDescription(*loss);
  }
  if (!named || !(groupLost_ || undone)) return text;
  const QString record = numbering.noun + ' ' + QString::number(named->number) + numbering.place;
  const auto unconfirmed = [](const std::optional<Error>& error) {
    return error && error->Number() == ErrorNumber::WriteUnconfirmed;
  };
  if (unconfirmed(failure) || unconfirmed(loss)) {
    return text + QString(
                      "\nThose from %1 onwards may or may not have been stored: look for them before "
                      "storing them again.")
                      .arg(record);
  }
  return text + QString("\nNothing from %1 onwards has been stored.").arg(record);
}

}  // namespace selvanix::mirelton
