/*
 * Carries bytes between the port's caller and the instrument inside one process. Writing, reading,
 * counting and purging each run the instrument up to the clock first, and its output gathers in
 * waiting_ until it is read or dropped.
 */
#include "support/instruments/in_process_carrier.h"

namespace selvanix {

void SimulatedSerialPort::Deliver() {
  if (BytesWaiting() > 0 && receiveHandler_) receiveHandler_();
}

void SimulatedSerialPort::BreakLine() {
  lineBreak_ = true;
  if (receiveHandler_) receiveHandler_();
}

bool SimulatedSerialPort::Open(int comPort, const LineSettings& settings) {
  Close();
  settings_ = settings;
  isOpen_ = comPort == comPort_ && !unplugged_;
  return isOpen_;
}

void SimulatedSerialPort::Close() {
  isOpen_ = false;
  waiting_.clear();
}

bool SimulatedSerialPort::Write(QByteArrayView bytes) {
  if (!Drain()) return false;
  Exchange(bytes);
  return true;
}

qsizetype SimulatedSerialPort::BytesWaiting() {
  Exchange();
  return waiting_.size();
}

QByteArray SimulatedSerialPort::Read(qsizetype maxSize) {
  Exchange();
  const QByteArray bytes = waiting_.left(maxSize);
  waiting_.remove(0, bytes.size());
  return bytes;
}

void SimulatedSerialPort::Purge() {
  // The exchange comes first so that bytes already due are dropped too; replies still delayed
  // inside the instrument arrive later.
  Exchange();
  waiting_.clear();
}

void SimulatedSerialPort::Exchange(QByteArrayView fromPc) {
  // While the port is closed or unplugged the instrument's time stands still, and its pending
  // replies stay queued inside it.
  if (isOpen_ && !unplugged_) waiting_ += instrument_.Exchange(fromPc, clock_.Elapsed());
}

}  // namespace selvanix
