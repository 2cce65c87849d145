#pragma once

#include <functional>

#include <QDialog>

namespace selvanix::mirelton {

// A dialog that runs a long job and stays open until that has ended.
class JobDialog : public QDialog {
  Q_OBJECT

 public:
  // During the job every way of closing the window means Stop.
  void reject() override;

 protected:
  explicit JobDialog(QWidget* parent) : QDialog(parent) {}

  // `job` lets window events through, and looks at IsStopRequested() or is told by Stop().
  void RunJob(const std::function<void()>& job);
  bool IsBusy() const { return busy_; }

  // Of the job that is running, or else of the last one.
  bool IsStopRequested() const { return stopRequested_; }
  virtual void Stop() {}

 private:
  bool busy_ = false;
  bool stopRequested_ = false;
};

}  // namespace selvanix::mirelton
