#pragma once

#include <functional>
#include <optional>

#include <QObject>

#include "mirelton/core/services.h"
#include "mirelton/core/settings.h"
#include "mirelton/exchange/rb470/data_request.h"
#include "mirelton/exchange/rb470/line_buffer.h"
#include "platform/serial_port.h"

namespace selvanix::mirelton {

// The serial line to the RB470, and the lines that have come over it and are not stored yet.
class Rb470Link final : public QObject {
  Q_OBJECT

 public:
  Rb470Link(const Services& services, const Rb470Settings& settings, SerialPort& port);
  ~Rb470Link() override;

  const Rb470Settings& GetSettings() const { return settings_; }
  const LineBuffer& Buffer() const { return buffer_; }

  // Opens the port anew, if one is chosen, and listens. Pushed lines that are not stored yet stay, and a
  // transfer that is arriving over the chosen port is not disturbed.
  void ResetRB470Link();

  // For work that closes the port: a pushing series is listened to again afterwards, as it is after a job.
  // The work is left out while a transfer is arriving.
  void LendPort(const std::function<void()>& work);

  enum class Request {
    NotSent,   // the port could not be opened, which has been reported and changes nothing
    Sent,      // whatever came back is in the buffer
    PortLost,  // the port took no command, which has been reported
  };

  // Asks for tests, and returns as a job does: when the instrument has fallen silent, has not answered or
  // Stop() was called.
  Request StartRB470Import(const DataRequest& request);

  // Nothing more is received until the next request or reset.
  void Stop() { listening_ = false; }

  // Once they are stored, or not wanted. Lines that have arrived since stay.
  void Discard(const ReceivedLines& lines);
  void DiscardAll() { Discard(buffer_.Received()); }

  // For an export, which reads nothing and leaves the buffer alone. False when the port could not be opened,
  // which has been reported.
  [[nodiscard]] bool OpenForSending();

  // These two throw Error when the text cannot leave the port.
  void Send(const QString& text);
  void Drain();
  void Close() { port_.Close(); }

 signals:
  void BufferChanged();

  // An instrument has sent lines that nobody asked for.
  void LinesPushed();

 private:
  bool SerialComms_Init();
  bool OpenOrWarn(const QString& noPortChosen);
  void Reopen();
  void Resume();
  void Listen();
  bool IsPushArriving();
  bool IsSilent() const;
  void OnComm();
  void Receive(const QByteArray& bytes);
  void ChangeBuffer(const std::function<void()>& change);
  void AwaitAnswer();

  const Services services_;
  const Rb470Settings& settings_;
  SerialPort& port_;
  LineBuffer buffer_;
  std::optional<int> openedPort_;  // also while others have closed it
  bool listening_ = false;
  bool lineReceived_ = false;
  Milliseconds lastReceived_{};
};

}  // namespace selvanix::mirelton
