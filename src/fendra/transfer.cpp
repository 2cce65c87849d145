#include "fendra/transfer.h"

#include "fendra/reports.h"

namespace selvanix::fendra {
namespace {

constexpr int kProgressMarks = 8;

}  // namespace

// The state always changes before a failure is reported, because ticks go on arriving under the error dialog.

void Transfer::Start() {
  try {
    Begin();
  } catch (const Failure& failure) {
    state_ = State::Stopped;
    startFailureDetail_ = failure.detail;
    ReportError(run_, failure);
  }
}

void Transfer::Tick() {
  if (state_ != State::Running) return;
  try {
    Step();
  } catch (const Failure& failure) {
    End();
    ReportError(run_, failure);
  }
}

void Transfer::Cancel() {
  if (HasEnded()) return;
  End();
  if (const std::optional<ErrorCode> code = Abandon()) ReportError(run_, {*code, startFailureDetail_});
}

void Transfer::ShowAllProgressMarks() {
  view_.progressMarks.fill(direction_ == Direction::Sending ? '<' : '>', kProgressMarks);
}

void Transfer::AdvanceProgressMarks() {
  progress_ = (progress_ + 1) % kProgressMarks;
  ShowAllProgressMarks();
  view_.progressMarks.truncate(progress_);
}

}  // namespace selvanix::fendra
