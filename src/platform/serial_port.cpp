/*
 * Turns a COM port number into a device name and drives that device through QSerialPort. Open()
 * sets up the line and stores the driver's count of line breaks, which TakeLineBreak() later
 * compares with a fresh one. Write() blocks until QSerialPort's own buffer is empty, so that
 * Drain() is left with what the driver still holds. Read() goes through BytesWaiting(), which lets
 * a polling loop receive without an event loop; with one, readyRead leads to the receive handler.
 */
#include "platform/serial_port.h"

#include <utility>

#include <QFileInfo>
#include <QSerialPort>

#include "platform/folders.h"

#ifdef Q_OS_UNIX
#include <termios.h>
#endif
#ifdef Q_OS_LINUX
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif

namespace selvanix {
namespace {

QSerialPort::Parity ToQt(LineSettings::Parity parity) {
  if (parity == LineSettings::Parity::Even) return QSerialPort::EvenParity;
  return parity == LineSettings::Parity::Odd ? QSerialPort::OddParity : QSerialPort::NoParity;
}

QSerialPort::FlowControl ToQt(LineSettings::Handshake handshake) {
  if (handshake == LineSettings::Handshake::XonXoff) return QSerialPort::SoftwareControl;
  return handshake == LineSettings::Handshake::RtsCts ? QSerialPort::HardwareControl
                                                      : QSerialPort::NoFlowControl;
}

// QSerialPort does not report a line break, but the driver counts them.
int CountLineBreaks([[maybe_unused]] const QSerialPort& port) {
#ifdef Q_OS_LINUX
  // A closed port, or a driver that refuses the request, counts as 0 breaks, so TakeLineBreak()
  // then reports none.
  serial_icounter_struct counts{};
  if (port.isOpen() && ::ioctl(port.handle(), TIOCGICOUNT, &counts) == 0) return counts.brk;
#endif
  return 0;
}

class SystemSerialPort final : public SerialPort {
 public:
  SystemSerialPort() {
    // Queued, so that the handler may read, wait or close the port without re-entering QSerialPort.
    QObject::connect(
        &port_, &QSerialPort::readyRead, &port_,
        [this] {
          // The call was queued, so the port may have been closed since the bytes arrived.
          if (receiveHandler_ && port_.isOpen()) receiveHandler_();
        },
        Qt::QueuedConnection);
  }

  bool Open(int comPort, const LineSettings& settings) override {
    // Closing comes before the device is looked up, so a failed Open() leaves no earlier port
    // open.
    Close();
    const QString device = ComPortDevice(comPort);
    if (device.isEmpty()) return false;
    port_.setPortName(device);
    port_.setBaudRate(settings.baudRate);
    port_.setDataBits(static_cast<QSerialPort::DataBits>(settings.dataBits));
    port_.setParity(ToQt(settings.parity));
    port_.setStopBits(settings.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    port_.setFlowControl(ToQt(settings.handshake));
    if (!port_.open(QIODevice::ReadWrite)) return false;

    // A device without modem lines refuses these and works all the same.
    if (settings.handshake != LineSettings::Handshake::RtsCts) port_.setRequestToSend(settings.rts);
    port_.setDataTerminalReady(settings.dtr);
    // A refused modem line leaves an error set on the port although it is open and usable.
    port_.clearError();
    // Breaks counted before this opening must not be reported as new.
    lineBreaks_ = CountLineBreaks(port_);
    return true;
  }

  void Close() override {
    if (port_.isOpen()) port_.close();
  }

  bool IsOpen() const override { return port_.isOpen(); }

  bool Write(QByteArrayView bytes) override {
    constexpr int kStalledAfterMs = 10'000;
    if (!port_.isOpen() || port_.write(bytes.data(), bytes.size()) != bytes.size()) return false;
    // The time limit holds for each wait, not for the whole: a long block on a slow line goes on
    // as long as some bytes leave within every 10 seconds.
    while (port_.bytesToWrite() > 0) {
      if (!port_.waitForBytesWritten(kStalledAfterMs)) return false;
    }
    return true;
  }

  bool Drain() override {
#ifdef Q_OS_UNIX
    return port_.isOpen() && ::tcdrain(port_.handle()) == 0;
#else
    return port_.isOpen() && port_.bytesToWrite() == 0;
#endif
  }

  qsizetype BytesWaiting() override {
    if (!port_.isOpen()) return 0;
    // Outside the event loop QSerialPort looks at the device only when it is asked to wait.
    port_.waitForReadyRead(0);
    return port_.bytesAvailable();
  }

  QByteArray Read(qsizetype maxSize) override {
    return BytesWaiting() > 0 ? port_.read(maxSize) : QByteArray();
  }

  void Purge() override {
    if (port_.isOpen()) port_.clear();
  }

  bool TakeLineBreak() override {
    // The new count replaces the old in one step, so several breaks give a single true: from 3 to
    // 5 is true, and the next call, with 5 and 5, is false.
    const int before = std::exchange(lineBreaks_, CountLineBreaks(port_));
    return lineBreaks_ > before;
  }

  void SetReceiveHandler(std::function<void()> handler) override { receiveHandler_ = std::move(handler); }

 private:
  std::function<void()> receiveHandler_;
  // Declared after the handler and so destroyed before it; calls still queued for the port go with
  // it.
  QSerialPort port_;
  int lineBreaks_ = 0;
};

}  // namespace

QString ComPortDevice(int comPort) {
  if (comPort < 1) return {};
  const QString name = "COM" + QString::number(comPort);
#ifdef Q_OS_WIN
  return name;
#else
  constexpr int kBuiltInPorts = 4;
  // A link is looked for before the ranges are checked, so it overrides the built-in names and
  // also serves numbers above kLastComPort.
  if (const QFileInfo link(WindowsFolder().File(name)); link.isSymLink()) return link.symLinkTarget();
  if (comPort <= kBuiltInPorts) return "/dev/ttyS" + QString::number(comPort - 1);
  // USB adapters follow the four built-in ports: COM4 is /dev/ttyS3, COM5 is /dev/ttyUSB0 and
  // COM16 is /dev/ttyUSB11.
  if (comPort <= kLastComPort) return "/dev/ttyUSB" + QString::number(comPort - kBuiltInPorts - 1);
  return {};
#endif
}

std::unique_ptr<SerialPort> MakeSystemSerialPort() { return std::make_unique<SystemSerialPort>(); }

}  // namespace selvanix
