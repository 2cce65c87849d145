#pragma once

#include <optional>

#include <QString>

#include "fendra/run.h"

namespace selvanix::fendra {

// The pace of every transfer. The instruments have no other flow control.
inline constexpr Milliseconds kTransferTick{100};

// Ends a register text, in either direction.
inline constexpr char kEndOfRegister = '\xFC';

// What the transfer dialog shows.
struct TransferView {
  QString heading;
  QString button = "Cancel";
  QString progressMarks;
  QString recordCounter;
};

// A job with a record-type instrument, moved on by ticks that never wait. It reports its own outcome.
class Transfer {
 public:
  virtual ~Transfer() = default;

  // A transfer that fails to start says so and then does nothing until it is cancelled.
  void Start();
  void Tick();
  void Cancel();

  bool HasEnded() const { return state_ == State::Ended; }
  const TransferView& View() const { return view_; }

 protected:
  enum class Direction { Receiving, Sending };

  static constexpr instrument::LanguageText kImportHeading{"#05:", "Start Import"};
  static constexpr instrument::LanguageText kCancelButton{"#04:", "Cancel"};

  Transfer(const Run& run, Direction direction) : run_(run), direction_(direction) {}

  // These two throw Failure.
  virtual void Begin() = 0;
  virtual void Step() = 0;

  // Tells the instrument that the user has cancelled, and gives the code to report that under, if any.
  virtual std::optional<ErrorCode> Abandon() = 0;

  void End() { state_ = State::Ended; }
  void ShowAllProgressMarks();
  void AdvanceProgressMarks();

  const Run& run_;
  TransferView view_;

 private:
  enum class State { Running, Stopped, Ended };

  Direction direction_;
  State state_ = State::Running;
  int progress_ = 4;
  int startFailureDetail_ = 0;
};

}  // namespace selvanix::fendra
