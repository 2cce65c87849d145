#pragma once

#include <QString>
#include <QTemporaryDir>

#include "instrument/link/usb_library.h"
#include "support/instruments/descriptor_carrier.h"

namespace selvanix {

// The folder of the stand-in D2XX library. A real program finds it there through LD_LIBRARY_PATH.
QString StandInUsbLibraryFolder();

// The stand-in library with an empty bus of its own, which programs started from now on see as well.
class SimulatedUsb final : public instrument::SystemUsbLibrary {
 public:
  SimulatedUsb();
  ~SimulatedUsb() override;

  // From now on the entry point of this name returns a failure.
  void Break(const char* entryPoint);

  // From now on this process sees no entry point of this name.
  void Hide(const char* entryPoint) { hidden_ = entryPoint; }

  QFunctionPointer Resolve(const char* name) override;

  QString DevicePath(const QString& serialNumber) const { return bus_.filePath(serialNumber); }

 private:
  QTemporaryDir bus_;
  QByteArray hidden_;
};

// A simulated instrument that is plugged in for as long as this object lives. Devices are listed in the
// order of their serial numbers.
class UsbCarrier final : public DescriptorCarrier {
 public:
  UsbCarrier(SimulatedInstrument& instrument, const Clock& clock, const SimulatedUsb& usb,
             const QString& serialNumber);
  ~UsbCarrier() override;

 private:
  int Descriptor() override;
  qsizetype WriteSome(int descriptor, QByteArrayView bytes) override;

  QString path_;
  int listener_ = -1;
  int connection_ = -1;
};

}  // namespace selvanix
