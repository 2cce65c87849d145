/*
 * Runs the serial link to the instrument: it asks for records, gathers what arrives, and writes
 * what an export hands it. Bytes come in through OnComm, called by the port's handler or by the
 * waiting loop of an import, and go through Receive into the line buffer. The code here changes
 * the buffer through ChangeBuffer, which announces the change and reports an overflow. A series
 * that pushes its records is also listened to between jobs, so Resume opens its port again when a
 * job has left it closed.
 */
#include "mirelton/exchange/rb470/rb470_link.h"

#include <utility>

#include "platform/ansi.h"

namespace selvanix::mirelton {
namespace {

// A transfer is over when the line has been quiet for this long.
constexpr Milliseconds kSilence{2000};

LineSettings LineSettingsOf(Rb470Series series) {
  if (series == Rb470Series::S1) {
    return {.stopBits = 2, .handshake = LineSettings::Handshake::RtsCts, .dtr = true};
  }
  // Off for a series that pushes its records, on for one that is asked for them.
  return {.dtr = !PushesRecords(series)};
}

Error CannotSend() { return {ErrorNumber::DeviceIo, "The data could not be sent to the RB470."}; }

Error BufferFull() {
  return {ErrorNumber::SubscriptOutOfRange,
          QString("The import buffer is full. Records after the first %1 have not been received.")
              .arg(kRb470BufferSize)};
}

}  // namespace

Rb470Link::Rb470Link(const Services& services, const Rb470Settings& settings, SerialPort& port)
    : services_(services), settings_(settings), port_(port) {
  port_.SetReceiveHandler([this] { OnComm(); });
  connect(&services_.activity, &Activity::Changed, this, &Rb470Link::Resume);
}

// The handler holds `this`, so the port must not keep it beyond the link's life.
Rb470Link::~Rb470Link() { port_.SetReceiveHandler({}); }

void Rb470Link::ResetRB470Link() {
  // Opening the port anew would cut into records that are just arriving, so that is put off unless
  // another port has been chosen.
  if (openedPort_ != settings_.comPort || !IsPushArriving()) Reopen();
}

void Rb470Link::LendPort(const std::function<void()>& work) {
  // The work is skipped, not postponed, while records are arriving.
  if (IsPushArriving()) return;
  work();
  Resume();
}

Rb470Link::Request Rb470Link::StartRB470Import(const DataRequest& request) {
  if (!OpenOrWarn("Please set RB470 com port")) return Request::NotSent;
  const Activity::Scope running(services_.activity, Activity::Kind::Job);
  Listen();
  ChangeBuffer([this] { buffer_.Reset(settings_.Series()); });
  // A port that opened but takes nothing has lost its device, as an adapter that was pulled out.
  if (!port_.Write("ECHO,OFF\r\n") || !port_.Write(ToAnsi(RequestCommand(request) + "\r\n"))) {
    services_.errors.Report(QString("Can't find the com port %1. Check you have connected the PC to the "
                                    "audiometer and selected the correct port number.")
                                .arg(settings_.comPort));
    return Request::PortLost;
  }
  // A failure while waiting is reported here, and the result is still Sent, because the request
  // itself went out.
  services_.errors.Attempt(" (startrb470import)", [&] {
    AwaitAnswer();
    // Listening may have ended during the wait; the unfinished line is then not taken as a record.
    if (listening_) ChangeBuffer([this] { buffer_.CollectRest(); });
  });
  return Request::Sent;
}

void Rb470Link::Discard(const ReceivedLines& lines) {
  ChangeBuffer([&] {
    buffer_.Remove(lines);
    // Half a line that is still arriving must keep its start; one that broke off must not reach the next.
    if (IsSilent()) buffer_.DropRest();
  });
}

bool Rb470Link::OpenForSending() {
  if (!OpenOrWarn("Please set RB470 comm port")) return false;
  Stop();
  return true;
}

void Rb470Link::Send(const QString& text) {
  if (!port_.Write(ToAnsi(text))) throw CannotSend();
}

void Rb470Link::Drain() {
  if (!port_.Drain()) throw CannotSend();
}

bool Rb470Link::SerialComms_Init() {
  if (settings_.comPort == 0) return false;
  // Stays empty when opening fails. That is how Resume tells such a port from one that was opened
  // and has since been closed.
  openedPort_.reset();
  if (!port_.Open(settings_.comPort, LineSettingsOf(settings_.Series()))) {
    services_.errors.Report(strings::kPortUnavailable, "RB470");
    return false;
  }
  openedPort_ = settings_.comPort;
  port_.Purge();
  return true;
}

bool Rb470Link::OpenOrWarn(const QString& noPortChosen) {
  if (settings_.comPort == 0) services_.prompts.Tell(noPortChosen, "Com Port Warning");
  return SerialComms_Init();
}

// What was pushed cannot be asked for again, so only its unfinished line goes.
void Rb470Link::Reopen() {
  Listen();
  ChangeBuffer([this] {
    PushesRecords(buffer_.Received().series) ? buffer_.DropRest() : buffer_.Reset(settings_.Series());
  });
  SerialComms_Init();
}

// A port that could not be opened has been reported once, and is left alone until the next reset.
void Rb470Link::Resume() {
  if (services_.activity.IsJobRunning() || !PushesRecords(settings_.Series())) return;
  if (openedPort_ && !port_.IsOpen()) Reopen();
}

void Rb470Link::Listen() {
  listening_ = true;
  lineReceived_ = false;
}

bool Rb470Link::IsPushArriving() {
  if (!listening_ || !port_.IsOpen() || !PushesRecords(buffer_.Received().series)) return false;
  // lastReceived_ may date from before the present listening, so it counts only once something has
  // been received since Listen.
  return port_.BytesWaiting() > 0 || (lineReceived_ && !IsSilent());
}

// With the last bytes at 10,000 ms, the line is silent from 12,000 ms on.
bool Rb470Link::IsSilent() const { return services_.clock.Elapsed() - lastReceived_ >= kSilence; }

void Rb470Link::OnComm() {
  if (!listening_) return;
  const QByteArray bytes = port_.Read(port_.BytesWaiting());
  // For a series that is asked for its records a break changes nothing: all the bytes go on, and
  // Append leaves out the nulls.
  if (!port_.TakeLineBreak() || !PushesRecords(buffer_.Received().series)) return Receive(bytes);

  // A break reads as a null character. What came before it is sound.
  Receive(bytes.split('\0').first());
  // Reopen comes after Receive, so lines completed before the break are kept, and only the
  // unfinished one is dropped.
  Reopen();
}

void Rb470Link::Receive(const QByteArray& bytes) {
  if (bytes.isEmpty()) return;
  lineReceived_ = true;
  lastReceived_ = services_.clock.Elapsed();
  const qsizetype linesBefore = buffer_.Received().lines.size();
  ChangeBuffer([&] { buffer_.Append(FromAnsi(bytes)); });
  const ReceivedLines& received = buffer_.Received();
  // A piece that completes no line, or whose lines found the buffer full, is not announced as
  // pushed.
  if (PushesRecords(received.series) && received.lines.size() > linesBefore) emit LinesPushed();
}

void Rb470Link::ChangeBuffer(const std::function<void()>& change) {
  const bool hadOverflowed = buffer_.HasOverflowed();
  change();
  emit BufferChanged();
  // Reported only when the flag goes from clear to set, not for each further line lost.
  // LineBuffer::Remove clears the flag, so a later overflow is reported again.
  if (buffer_.HasOverflowed() && !hadOverflowed) {
    services_.errors.Report(StandardErrorText(BufferFull(), " (mscomm1_oncomm:954)"));
  }
}

void Rb470Link::AwaitAnswer() {
  constexpr int kWaitsForFirstData = 26;
  const auto receivedWithin = [this](Milliseconds time) {
    services_.clock.Wait(time);
    OnComm();
    // Set by any bytes that came during the wait, whether the handler or the call above read them,
    // and cleared for the next round.
    return std::exchange(lineReceived_, false);
  };
  // Allows 26 waits of one second for the first data, and stops at the first that brings some.
  for (int waits = 0; listening_ && waits < kWaitsForFirstData; ++waits) {
    if (receivedWithin(Milliseconds(1000))) break;
  }
  // Each two seconds that bring data earn another two, so a long transfer has no fixed limit. When
  // nothing comes at all, one such wait still follows the 26, which makes 28 seconds.
  while (listening_ && receivedWithin(kSilence)) {
  }
}

}  // namespace selvanix::mirelton
