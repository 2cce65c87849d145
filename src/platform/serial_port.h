#pragma once

#include <functional>
#include <memory>

#include <QByteArray>
#include <QString>

namespace selvanix {

inline constexpr int kLastComPort = 16;

// The device behind COM port n: the link COMn in the Windows folder when there is one, else the system's
// n-th port. Empty when there can be no such port.
QString ComPortDevice(int comPort);

struct LineSettings {
  enum class Parity { None, Even, Odd };
  enum class Handshake { None, XonXoff, RtsCts };

  int baudRate = 9600;
  int dataBits = 8;
  Parity parity = Parity::None;
  int stopBits = 1;
  Handshake handshake = Handshake::None;
  bool rts = true;
  bool dtr = false;

  bool operator==(const LineSettings&) const = default;
};

// A COM port, opened exclusively. It works from a polling loop as well as from the event loop.
class SerialPort {
 public:
  virtual ~SerialPort() = default;

  // Closes whatever port was open. False when the port is missing or in use.
  [[nodiscard]] virtual bool Open(int comPort, const LineSettings& settings) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;

  // Hands the bytes to the driver. False when the port is closed or refuses them.
  virtual bool Write(QByteArrayView bytes) = 0;

  // Returns when all that was written has left the port. False when it cannot leave.
  virtual bool Drain() = 0;

  virtual qsizetype BytesWaiting() = 0;

  // At most maxSize of the bytes that are waiting; never waits for more.
  virtual QByteArray Read(qsizetype maxSize) = 0;

  // Discards what waits in both directions.
  virtual void Purge() = 0;

  // True once for the line breaks since the last call, where the driver tells of them.
  virtual bool TakeLineBreak() { return false; }

  // The handler is called from the event loop when bytes have arrived.
  virtual void SetReceiveHandler(std::function<void()> handler) = 0;
};

std::unique_ptr<SerialPort> MakeSystemSerialPort();

}  // namespace selvanix
