/*
 * Carries out the exchanges with an audiometer: identifying it, handing it over and reading its
 * last result. Each exchange sends a command frame, polls the link until enough bytes wait or a
 * deadline passes, and then reads them. Too few bytes end it with a Failure whose detail tells how
 * many had come.
 */
#include "fendra/audiometer.h"

namespace selvanix::fendra {

using namespace std::chrono_literals;

enum class Audiometer::Command : quint8 {
  FirstGreeting = 0x24,
  SecondGreeting = 0xBF,
  IdentityRequest = 0x25,
  HandOver = 0x2C,
  SerialResultRequest = 0x3A,
  UsbResultRequest = 0x79,
};

namespace {

// Every reply begins with up to two bytes that are not part of its content.
constexpr qsizetype kLeadSize = 2;

}  // namespace

InstrumentIdentity Audiometer::Identify() {
  Send(Command::FirstGreeting, 300ms);
  Send(Command::SecondGreeting, 300ms);
  // Drops whatever the greetings brought in, so that the next bytes are taken as the identity
  // reply.
  run_.link.PurgeLink();
  Send(Command::IdentityRequest);
  SkipLeadBytes();

  const int waiting = AwaitBytes(kIdentitySize, DeadlineIn(2s));
  const bool shortReplyWillDo = run_.commandLine.Mode() == instrument::RunMode::LaunchTest;
  // A short identity must match its size exactly and is enough only for LaunchTest. Otherwise its
  // size goes into the Failure, where DescribeError recognises it.
  const bool isUsable = waiting >= kIdentitySize || (waiting == kShortIdentitySize && shortReplyWillDo);
  const QByteArray reply = run_.link.ReadLink(waiting);
  if (!isUsable || reply.size() < waiting) throw Failure{ErrorCode::NoReply, waiting};
  return ParseIdentity(reply, run_.link.IsUsb());
}

void Audiometer::HandOver() { Send(Command::HandOver, 100ms); }

QByteArray Audiometer::ReadLastResult(DataFormat format) {
  run_.link.PurgeLink();
  run_.link.ReadWaiting();  // what was already on its way survives a purge
  return format == DataFormat::Usb ? ReadUsbResult() : ReadSerialResult();
}

void Audiometer::Send(Command command, Milliseconds pause) {
  run_.Send(instrument::CommandFrame(static_cast<quint8>(command)));
  run_.clock.Sleep(pause);
}

void Audiometer::SkipLeadBytes() {
  const int waiting = AwaitBytes(kLeadSize, DeadlineIn(4s));
  if (waiting < kLeadSize) throw Failure{ErrorCode::NoReply, waiting};
  // A first byte of FE is the whole lead; after any other value the second byte is skipped too.
  if (run_.link.ReadLink(1) != "\xFE") run_.link.ReadLink(1);
}

QByteArray Audiometer::ReadSerialResult() {
  constexpr qsizetype kReplySize = kLeadSize + 22;
  constexpr int kSerialDetailOffset = 40;
  Send(Command::SerialResultRequest);
  // The offset marks failures of this kind: with 10 bytes waiting the detail is 50.
  const QByteArray reply = Receive(kReplySize, DeadlineIn(4s), kSerialDetailOffset);
  return reply.sliced(kLeadSize);
}

QByteArray Audiometer::ReadUsbResult() {
  Send(Command::UsbResultRequest);
  const Milliseconds deadline = DeadlineIn(4s);
  // The second lead byte is the length of what follows, at most 255. Both reads share one
  // deadline, so the second gets only the time that is left.
  const quint8 length = Receive(kLeadSize, deadline).back();
  return Receive(length, deadline);
}

QByteArray Audiometer::Receive(qsizetype count, Milliseconds deadline, int detailOffset) {
  const int waiting = AwaitBytes(count, deadline);
  const QByteArray bytes = run_.link.ReadLink(count);
  if (bytes.size() < count) throw Failure{ErrorCode::MessageFailure, waiting + detailOffset};
  return bytes;
}

Milliseconds Audiometer::DeadlineIn(std::chrono::seconds window) const {
  // At 7.8 seconds a window of 4 ends at 11, after 3.2 seconds of real waiting.
  return std::chrono::floor<std::chrono::seconds>(run_.clock.Elapsed()) + window;
}

int Audiometer::AwaitBytes(qsizetype count, Milliseconds deadline) {
  while (run_.link.GetLinkRxCount() < count && run_.clock.Elapsed() < deadline) run_.clock.Sleep(5ms);
  // May be more than `count`, or fewer after the deadline; the callers decide whether that is a
  // failure.
  return static_cast<int>(run_.link.GetLinkRxCount());
}

}  // namespace selvanix::fendra
