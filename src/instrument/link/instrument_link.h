#pragma once

#include <optional>

#include "instrument/link/link.h"
#include "instrument/link/link_error.h"
#include "instrument/link/unit_selection.h"
#include "instrument/link/usb_device.h"
#include "platform/serial_port.h"

namespace selvanix::instrument {

enum class LinkState { Closed, ComPort, Usb };

// Where to look for the instrument.
enum class LinkRoute { UsbOnly, ComPortOnly, UsbThenComPort };

// The speed of every audiometer's serial port.
inline constexpr int kAudiometerBaudRate = 1200;

struct LinkSettings {
  int comPort = 1;
  int comBaudRate = 9600;
  int usbBaudRate = 9600;
  UnitSelector unit = UnitSelector::Audiometer;
};

// A program's connection to its instrument, on a COM port or on USB. It closes when it goes away.
class InstrumentLink final : public Link {
 public:
  InstrumentLink(SerialPort& port, UsbLibrary& library) : port_(port), usb_(library) {}
  ~InstrumentLink() override { CloseLink(); }
  Q_DISABLE_COPY_MOVE(InstrumentLink)

  // Chooses among up to four USB instruments by `settings.unit`. The COM port is tried only when none is
  // found, not when the one found fails to open. On failure LastError() says why.
  [[nodiscard]] bool OpenLink(LinkRoute route, const LinkSettings& settings);

  // The same, but USB counts only when exactly one device is attached, whatever its serial number.
  [[nodiscard]] bool OpenKX470Link(LinkRoute route, const LinkSettings& settings);

  void CloseLink();

  LinkState State() const { return state_; }
  bool IsOpen() const { return state_ != LinkState::Closed; }
  bool IsUsb() const { return state_ == LinkState::Usb; }
  LinkError LastError() const { return lastError_; }

  // Empty unless the link is open on USB.
  const QByteArray& UsbSerialNumber() const { return usb_.SerialNumber(); }
  const QByteArray& UsbDescription() const { return usb_.Description(); }

  bool WriteLink(QByteArrayView bytes) override;
  QByteArray ReadLink(qsizetype count) override;
  qsizetype GetLinkRxCount() override;
  void PurgeLink() override;

 private:
  std::optional<int> FindLinkDevice(UnitSelector unit);
  bool FindSingleLinkDevice();
  std::optional<int> CountDevices(int most);
  bool OpenUsb(int index, int baudRate);
  bool OpenComPort(const LinkSettings& settings);

  // Both remember a failure and are true when there was none.
  bool Check(LinkError error);
  bool Require(bool condition, LinkError otherwise);

  SerialPort& port_;
  UsbDevice usb_;
  LinkState state_ = LinkState::Closed;
  LinkError lastError_ = LinkError::None;
};

}  // namespace selvanix::instrument
