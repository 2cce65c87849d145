/*
 * Puts a COM port and a USB device behind one link. Opening closes the old link, searches USB if
 * the route allows it, and turns to the COM port only if that search finds nothing. state_ is set
 * only after a successful open, and reads and writes are routed by it. Check and Require turn
 * every failing step into lastError_.
 */
#include "instrument/link/instrument_link.h"

namespace selvanix::instrument {

bool InstrumentLink::OpenLink(LinkRoute route, const LinkSettings& settings) {
  CloseLink();
  if (const auto index = route != LinkRoute::ComPortOnly ? FindLinkDevice(settings.unit) : std::nullopt) {
    // The order matters: OpenUsb calls through pointers that ResolveEntryPoints fills in. A
    // failure here returns false without trying the COM port.
    return Check(usb_.ResolveEntryPoints()) &&
           Require(usb_.HasStatusEntryPoint(), LinkError::StatusEntryPointMissingAtOpen) &&
           OpenUsb(*index, settings.usbBaudRate);
  }
  return route != LinkRoute::UsbOnly && OpenComPort(settings);
}

bool InstrumentLink::OpenKX470Link(LinkRoute route, const LinkSettings& settings) {
  CloseLink();
  if (route != LinkRoute::ComPortOnly && FindSingleLinkDevice()) {
    // Index 0 is the only one possible, since the search allows a single device.
    return Check(usb_.ResolveEntryPoints()) && OpenUsb(0, settings.usbBaudRate);
  }
  return route != LinkRoute::UsbOnly && OpenComPort(settings);
}

void InstrumentLink::CloseLink() {
  if (state_ == LinkState::ComPort) {
    // A command still on its way at 1200 baud would be cut short.
    port_.Drain();
    port_.Close();
  }
  // Does nothing to a device that is not open, so it needs no check of the state.
  usb_.Close();
  state_ = LinkState::Closed;
}

bool InstrumentLink::WriteLink(QByteArrayView bytes) {
  // Everything but USB goes to the port, a closed link included.
  return IsUsb() ? usb_.WriteLink(bytes) : port_.Write(bytes);
}

QByteArray InstrumentLink::ReadLink(qsizetype count) {
  return IsUsb() ? usb_.ReadLink(count) : port_.Read(count);
}

qsizetype InstrumentLink::GetLinkRxCount() { return IsUsb() ? usb_.GetLinkRxCount() : port_.BytesWaiting(); }

void InstrumentLink::PurgeLink() {
  if (IsUsb()) {
    usb_.PurgeLink();
  } else {
    port_.Purge();
  }
}

std::optional<int> InstrumentLink::FindLinkDevice(UnitSelector unit) {
  constexpr int kMostDevices = 4;
  // Loading comes first because counting and listing call through the pointer it binds.
  if (!Check(usb_.LoadLibraryForListing())) return std::nullopt;
  if (!Require(usb_.HasStatusEntryPoint(), LinkError::StatusEntryPointMissingAtSearch)) return std::nullopt;
  const std::optional<int> count = CountDevices(kMostDevices);
  if (!count) return std::nullopt;
  // A lone device is taken without a look at its serial number, so the selector matters only from
  // two devices up.
  if (*count == 1) return 0;

  const std::optional<QByteArrayList> serialNumbers = usb_.ListSerialNumbers(*count);
  if (!Require(serialNumbers.has_value(), LinkError::ListFailed)) return std::nullopt;
  const std::optional<int> index = SelectUnit(*serialNumbers, unit);
  Require(index.has_value(), LinkError::NoDeviceQualifies);
  return index;
}

bool InstrumentLink::FindSingleLinkDevice() { return Check(usb_.LoadLibraryForListing()) && CountDevices(1); }

std::optional<int> InstrumentLink::CountDevices(int most) {
  const std::optional<int> count = usb_.CountDevices();
  // The first test must stay first, as the others read the count. With most = 4, a count of 0
  // gives NoDevice and 5 gives TooManyDevices.
  const bool usable = Require(count.has_value(), LinkError::ListFailed) &&
                      Require(*count > 0, LinkError::NoDevice) &&
                      Require(*count <= most, LinkError::TooManyDevices);
  return usable ? count : std::nullopt;
}

bool InstrumentLink::OpenUsb(int index, int baudRate) {
  if (!Check(usb_.Open(index, baudRate))) return false;
  state_ = LinkState::Usb;
  return true;
}

bool InstrumentLink::OpenComPort(const LinkSettings& settings) {
  // RTS on and DTR off, the same line states that UsbDevice sets.
  const LineSettings line{.baudRate = settings.comBaudRate, .rts = true, .dtr = false};
  if (!Require(port_.Open(settings.comPort, line), LinkError::ComPortUnavailable)) return false;
  port_.Purge();
  state_ = LinkState::ComPort;
  return true;
}

bool InstrumentLink::Check(LinkError error) { return Require(error == LinkError::None, error); }

bool InstrumentLink::Require(bool condition, LinkError otherwise) {
  // Success does not reset lastError_, so it has a meaning only after a failed call.
  if (!condition) lastError_ = otherwise;
  return condition;
}

}  // namespace selvanix::instrument
