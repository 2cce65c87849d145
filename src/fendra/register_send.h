#pragma once

#include <QByteArray>

#include "fendra/transfer.h"

namespace selvanix::fendra {

// Sends SelData.csv to the instrument, a few bytes a tick.
class RegisterSend final : public Transfer {
 public:
  explicit RegisterSend(const Run& run) : Transfer(run, Direction::Sending) {}

 private:
  void Begin() override;
  void Step() override;
  std::optional<ErrorCode> Abandon() override;

  QByteArray text_;
  qsizetype sent_ = 0;
};

}  // namespace selvanix::fendra
