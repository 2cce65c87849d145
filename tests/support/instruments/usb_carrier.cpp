#include "support/instruments/usb_carrier.h"

#include <unistd.h>
#include <utility>

#include <QFile>

#include "platform/error.h"
#include "support/instruments/d2xx/bus.h"

namespace selvanix {

QString StandInUsbLibraryFolder() { return STAND_IN_FOLDER; }

SimulatedUsb::SimulatedUsb() : SystemUsbLibrary(StandInUsbLibraryFolder() + "/libftd2xx.so") {
  // The environment belongs to the whole process, so only one SimulatedUsb can be in force at a
  // time.
  qputenv(kUsbBusVariable, QFile::encodeName(bus_.path()));
}

SimulatedUsb::~SimulatedUsb() {
  qunsetenv(kUsbBusVariable);
  qunsetenv(kBrokenUsbCallVariable);
}

// The variable holds one name, so a second call replaces the first.
void SimulatedUsb::Break(const char* entryPoint) { qputenv(kBrokenUsbCallVariable, entryPoint); }

QFunctionPointer SimulatedUsb::Resolve(const char* name) {
  return hidden_ == name ? nullptr : SystemUsbLibrary::Resolve(name);
}

UsbCarrier::UsbCarrier(SimulatedInstrument& instrument, const Clock& clock, const SimulatedUsb& usb,
                       const QString& serialNumber)
    : DescriptorCarrier(instrument, clock),
      path_(usb.DevicePath(serialNumber)),
      listener_(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
  constexpr int kBacklog = 8;
  const UsbDeviceAddress address(path_.toStdString());
  // bind creates the socket file and fails if the path exists, so two carriers cannot share a
  // serial number on one bus.
  if (::bind(listener_, address.Get(), address.kSize) == 0 && ::listen(listener_, kBacklog) == 0) return;
  ::close(listener_);
  throw Error(ErrorNumber::DeviceUnavailable, "Cannot plug in " + path_);
}

UsbCarrier::~UsbCarrier() {
  QFile::remove(path_);
  ::close(connection_);
  ::close(listener_);
}

// The next program has its turn when the last one has closed the device and all that it sent has been read.
int UsbCarrier::Descriptor() {
  char next = 0;
  // Peeking leaves the byte for the real read. A result of 0 means closed and fully read, while -1
  // with nothing waiting keeps the connection.
  if (connection_ >= 0 && ::recv(connection_, &next, 1, MSG_PEEK) == 0)
    ::close(std::exchange(connection_, -1));
  // Does not wait: with no program in the queue the descriptor is -1.
  if (connection_ < 0) connection_ = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  return connection_;
}

qsizetype UsbCarrier::WriteSome(int descriptor, QByteArrayView bytes) {
  // Without the flag, writing to a program that has gone would raise SIGPIPE and end the test
  // process.
  return ::send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

}  // namespace selvanix
